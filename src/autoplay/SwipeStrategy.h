#pragma once
#include "autoplay/Strategy.h"

namespace veka {

/// Throwing weapons (shuriken, kunai, blowgun): an upward flick from the bottom of the screen ending on a
/// shown target.
class SwipeStrategy : public Strategy {
public:
    /// Where flicks start, as a fraction of the screen height.
    float startHeight = 0.08f;
    /// Shortest flick, as a fraction of the screen height.
    float minimumLength = 0.12f;

    const char* name() const override { return "swipe"; }
    float Play(PlayContext& context) override;
    /// Throws at the nearest shown target; false when none is shown.
    bool ThrowAtTarget(PlayContext& context, float& busySeconds);
};

}  // namespace veka
