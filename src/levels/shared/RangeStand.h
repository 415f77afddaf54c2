#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace veka {

class Target;
class Transform;

/// A target on a stand that pops up, stays a while and drops, over and over; a target that dies drops at once.
/// Runs on game time, so it stands still while the game is paused.
class RangeStand : public Component {
public:
    Ref<Target> target;
    /// What rises and sinks (the target's object).
    Ref<Transform> mover;
    /// Local positions of `mover` standing and dropped.
    Vector3 upPosition{0, 0, 0};
    Vector3 downPosition{0, -2, 0};
    float upSeconds = 3.f;
    float downSeconds = 1.5f;
    float moveSeconds = 0.25f;
    /// Before the first rise.
    float delay = 0.f;

    void Start() override;

private:
    Routine Cycle();
};

}  // namespace veka
