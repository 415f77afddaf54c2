#pragma once
#include "platform/core/Math.h"

namespace veka {

class Camera;

/// Where the running mission's standing targets are, for the aids that aim for the player: the assisted
/// aim's cone and the tap on a target.
class AimAssist {
public:
    /// The body of the standing target whose direction from `from` is nearest `direction`, within
    /// `halfAngleDegrees` of it.
    static bool NearestInCone(const Vector3& from, const Vector3& direction, float halfAngleDegrees, Vector3& body);
    /// The body of the standing target drawn nearest `screenPoint`, at most `reach` pixels from it.
    static bool NearestOnScreen(const Camera& camera, const Vector2& screenPoint, float reach, Vector3& body);
    /// A point as far from `from` as `end`, on the way from `from` through `body`.
    static Vector3 Towards(const Vector3& from, const Vector3& end, const Vector3& body);

private:
    template <class F>
    static void EachStandingBody(F&& f);
};

}  // namespace veka
