#pragma once
#include "platform/core/Ref.h"
#include "targets/Mover.h"

namespace veka {

class Animator;

/// A path authored as an animation (a walk across the scene, a swing, a ride): its `speed` is the
/// animation's playback rate, so the difficulty scales it as any other mover's.
class ScriptedPath : public Mover {
public:
    Ref<Animator> animator;

    void SetSpeed(float value) override;
    void Start() override;
    void Update() override;
};

}  // namespace veka
