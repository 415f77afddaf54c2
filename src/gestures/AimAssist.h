#pragma once
#include "platform/core/Math.h"

namespace veka {

class Camera;
class Transform;

/// Where the running mission's standing targets are, for the aids that aim for the player: the assisted
/// aim's cone and the tap on a target. An aid's throw homes on the point found, so a moving target is met.
class AimAssist {
public:
    /// The point to aim at on a standing target: the target's aiming point, else its hit area.
    struct Aim {
        Transform* point = nullptr;
        Vector3 position{0, 0, 0};
    };
    /// The standing target whose direction from `from` is nearest `direction`, within `halfAngleDegrees`.
    static bool NearestInCone(const Vector3& from, const Vector3& direction, float halfAngleDegrees, Aim& aim);
    /// The standing target drawn nearest `screenPoint`, at most `reach` pixels from it.
    static bool NearestOnScreen(const Camera& camera, const Vector2& screenPoint, float reach, Aim& aim);

private:
    template <class F>
    static void EachStandingTarget(F&& f);
};

}  // namespace veka
