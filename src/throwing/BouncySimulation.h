#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class ParabolaSimulation;
class Transform;

/// Relaunches a parabola from a point of contact to a random point of a half circle behind it, at its own
/// firing angle (for projectiles that bounce off a surface).
class BouncySimulation : public Component {
public:
    Ref<ParabolaSimulation> simulation;
    /// Firing angle of a bounce, degrees.
    float bouncyAngle = 45.f;
    /// Horizontal distance of the landing point, units.
    float bouncyRange = 1.f;
    /// Tilt of the landing circle about the world X axis, degrees.
    float angleProjectionPlane = 0.f;

    BouncySimulation() { DisableFrameHooks(); }

    void Bounce(Transform* hit);
};

}  // namespace veka
