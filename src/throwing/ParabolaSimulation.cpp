/*
 * Solves the launch speed for a fixed firing angle, then integrates height and forward travel step
 * by step. Throw fixes velocity and duration once, and Simulate ends the flight by time, not by
 * position.
 */
#include "throwing/ParabolaSimulation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/services/Log.h"

namespace veka {

void ParabolaSimulation::Throw(const Vector3& start, const Vector3& end) {
    ThrowSimulation::Throw(start, end);
    Transform* p = Moved();
    const Vector3 from = p ? p->position() : start;
    const float d = glm::distance(from, _end);
    // The launch speed is undefined outside the open range.
    const float theta = std::clamp(firingAngle, 0.1f, 89.9f) * math::kDeg2Rad;
    // Range formula: for distance 10, gravity 10 and 45 degrees, v is 10, so each component is
    // about 7.07 and the flight lasts about 1.41.
    const float v = std::sqrt(d / (std::sin(2.f * theta) / gravity));
    _velocity = Vector2(v * std::cos(theta), v * std::sin(theta));
    // Zero distance gives zero speed, which must not be divided by.
    _flightDuration = _velocity.x > 0.f ? d / _velocity.x : 0.f;
    if (p) p->SetRotation(math::LookRotation(_end - from));
    _elapse_time = 0.f;
}

void ParabolaSimulation::Simulate(float dt) {
    if (_elapse_time > _flightDuration) {
        Log::Trace("ONTARGET");
        Stop();
        onTarget.Invoke(_end);
        return;
    }
    const Vector3 step(0.f, (_velocity.y - _elapse_time * gravity) * dt, _velocity.x * dt);
    if (Transform* p = Moved()) p->Translate(step, Space::Self);
    OrientVisual(step);
    _elapse_time += dt;
}

}  // namespace veka
