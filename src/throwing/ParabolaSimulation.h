#pragma once
#include "throwing/ThrowSimulation.h"

namespace veka {

/// A parabolic arc in the plane of the line of sight, at a firing angle, landing on the aim point after the
/// flight time of that arc.
class ParabolaSimulation : public ThrowSimulation {
public:
    /// Degrees, strictly between 0 and 90 (kept within 0.1 and 89.9).
    float firingAngle = 10.f;

    using ThrowSimulation::Throw;
    void Throw(const Vector3& start, const Vector3& end) override;
    void Simulate(float deltatime) override;

    /// x: forward speed, y: initial upward speed.
    Vector2 velocity() const { return _velocity; }
    float flightDuration() const { return _flightDuration; }
    float elapseTime() const { return _elapse_time; }

protected:
    Vector2 _velocity{0, 0};
    float _flightDuration = 0.f;
    float _elapse_time = 0.f;
};

}  // namespace veka
