#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace veka {

class Camera;

/// Where the running mission's standing targets are and how they move, for the aids that aim for the
/// player: the assisted aim's cone and the tap on a target. `Track` runs every frame while an aid is on, so a
/// moving target is led by the weapon's flight.
class AimAssist {
public:
    /// A standing target's aiming point (its own aiming point, else its hit area) and its velocity.
    struct Aim {
        Vector3 position{0, 0, 0};
        Vector3 velocity{0, 0, 0};
        /// Where it will be when a throw from `from` flying at `speed` meets it.
        Vector3 Lead(const Vector3& from, float speed) const;
    };

    /// Remembers where every target's aiming point is this frame.
    void Track();
    /// The standing target whose direction from `from` is nearest `direction`, within `halfAngleDegrees`.
    bool NearestInCone(const Vector3& from, const Vector3& direction, float halfAngleDegrees, Aim& aim) const;
    /// The standing target drawn nearest `screenPoint`, at most `reach` pixels from it.
    bool NearestOnScreen(const Camera& camera, const Vector2& screenPoint, float reach, Aim& aim) const;
    /// A point as far from `from` as `end`, on the way from `from` through `point`.
    static Vector3 Towards(const Vector3& from, const Vector3& end, const Vector3& point);

private:
    template <class F>
    void EachStandingTarget(F&& f) const;

    std::vector<Vector3> last_;
    std::vector<Vector3> velocity_;
    std::vector<bool> seen_;
    double lastTime_ = -1.0;
};

}  // namespace veka
