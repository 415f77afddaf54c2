#pragma once
#include "platform/core/Ref.h"
#include "powers/SpecialPower.h"

namespace veka {

class Animator;
class SlideSwipeGesture;

/// The sword power: two blades at once while it plays.
class DoubleSword : public SpecialPower {
public:
    Ref<SlideSwipeGesture> _slideSwipeGesture;
    /// Shown each time the power plays while the player has not seen the sword tutorial.
    Ref<Animator> _animatorTutorialDoubleSword;

    void Reload() override;
    void PlayAction() override;
};

}  // namespace veka
