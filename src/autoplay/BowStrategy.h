#pragma once
#include <string>

#include "autoplay/Strategy.h"
#include "autoplay/SwipeStrategy.h"

namespace veka {

/// The bow: a tap on a shown target locks the aiming cross on it, then the throw button is pressed when its
/// draw gauge matches the cross's height (twice the fill against the height's fraction of the screen). The
/// reaction time falls between seeing the right draw and pressing, so a slow player misjudges it. Without
/// the bow's controls on the screen it throws as a swipe.
class BowStrategy : public Strategy {
public:
    /// Names of the bow's interface elements in the level's layout.
    std::string throwButton = "Throw";
    std::string drawGauge = "Filled";
    std::string aimCross = "AimCross";
    /// How close the draw must look before pressing.
    float tolerance = 0.05f;

    const char* name() const override { return "bow"; }
    float Play(PlayContext& context) override;

private:
    bool locked_ = false;
    SwipeStrategy fallback_;
};

}  // namespace veka
