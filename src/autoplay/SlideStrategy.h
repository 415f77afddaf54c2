#pragma once
#include "autoplay/Strategy.h"

namespace veka {

/// The sword: a quick slide across a shown target.
class SlideStrategy : public Strategy {
public:
    /// Length of a slide, as a fraction of the screen height.
    float length = 0.3f;

    const char* name() const override { return "slide"; }
    float Play(PlayContext& context) override;
};

}  // namespace veka
