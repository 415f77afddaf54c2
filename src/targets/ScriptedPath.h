#pragma once
#include <limits>
#include <string>

#include "platform/core/Ref.h"
#include "targets/Mover.h"

namespace veka {

class Animator;

/// A path authored as an animation (a walk across the scene, a swing, a ride): its `speed` is the
/// animation's playback rate, so the difficulty scales it as any other mover's.
class ScriptedPath : public Mover {
public:
    Ref<Animator> animator;
    /// The animator parameter that scales the walk's own state (a rail walker's "Speed"); empty for the
    /// whole animator's rate.
    std::string speedParameter;

    void SetSpeed(float value) override;
    void Update() override;

private:
    /// Hands `speed` to the animator.
    void Apply();
    /// The speed the animator was last given; NaN until then.
    float applied_ = std::numeric_limits<float>::quiet_NaN();
};

}  // namespace veka
