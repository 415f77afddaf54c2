/*
 * Steers the thrown object at a point fixed in a moving transform: each step works out that point
 * afresh, turns part of the way, moves forward and tests for arrival.
 */
#include "throwing/HomingSimulation.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace veka {

void HomingSimulation::Throw(const Vector3& start, const Vector3& end) {
    ThrowSimulation::Throw(start, end);
    Transform* p = Moved();
    if (!p) return;
    const Vector3 heading = _end - p->position();
    // A zero heading has no direction to face, so the rotation is left alone.
    if (glm::dot(heading, heading) > 0.f) p->SetRotation(math::LookRotation(heading));
    if (Transform* look = Projectile_lookAt.Get(); look && fixRotation) look->SetRotation(_default_rotate);
}

void HomingSimulation::Simulate(float dt) {
    Transform* aim = _endTransform.Get();
    Transform* p = Moved();
    if (!aim || !p) return;
    _end = aim->TransformPoint(_endLocal);
    const Quaternion toward = math::LookRotation(_end - p->position());
    // With damping 5 and a step of 0.02 s a tenth of the remaining turn is made; the cap at 1
    // keeps long steps from overshooting.
    p->SetRotation(math::Slerp(p->rotation(), toward, std::min(damping * dt, 1.f)));
    p->Translate(Vector3(0.f, 0.f, speed * dt), Space::Self);
    if (Transform* look = Projectile_lookAt.Get(); look && fixRotation) look->SetRotation(_default_rotate);
    const Vector3 offset = p->position() - _end;
    if (glm::dot(offset, offset) <= closestDistance) {
        Stop();
        onTarget.Invoke(_end);
    }
}

}  // namespace veka
