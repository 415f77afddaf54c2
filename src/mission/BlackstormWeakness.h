#pragma once
#include "platform/core/Ref.h"
#include "mission/AbstractWeakness.h"

namespace veka {

class Animator;

/// The shot button's charge animation runs faster.
class BlackstormWeakness : public AbstractWeakness {
public:
    float speedMultiplierJauge = 1.5f;
    Ref<Animator> buttonShotAnimator;

    void Init() override;
    void Run() override {}
    void Stop() override {}
};

}  // namespace veka
