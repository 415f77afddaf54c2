/*
 * Moves a projectile along its own forward axis and tests, before every move, whether it has
 * arrived. Throw turns it towards the aim point and restarts the clock that Simulate reads the
 * speed curve by. On arrival the flight stops before listeners are told.
 */
#include "throwing/LinearSimulation.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/services/Log.h"

namespace veka {

namespace {
// Squared lengths spare a root; the limits below are squared to match.
float Distance2(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return glm::dot(d, d);
}
}  // namespace

void LinearSimulation::Throw(const Vector3& start, const Vector3& end) {
    ThrowSimulation::Throw(start, end);
    _elapsedTime = 0.f;
    if (Transform* p = Moved()) p->SetRotation(math::LookRotation(_end - p->position()));
}

void LinearSimulation::Simulate(float dt) {
    Transform* p = Moved();
    if (!p) return;
    const Vector3 at = p->position();
    bool arrived;
    if (useDistanceMax) {
        arrived = Distance2(at, _start) >= distanceMax * distanceMax;
    } else {
        arrived = Distance2(at, _end) <= _nearDistance * _nearDistance;
        if (!arrived)
            if (const Camera* camera = Camera::main()) {
                // A long step can jump past the near radius: seen from the eye, a projectile 10.2
                // away has still reached an aim point 10 away.
                const Vector3 eye = camera->transform()->position();
                arrived = Distance2(eye, at) >= Distance2(eye, _end);
            }
    }
    if (arrived) {
        Log::Trace("On TARGET");
        Stop();
        onTarget.Invoke(_end);
        return;
    }
    const Vector3 step(0.f, 0.f, dt * _speedCurve.Evaluate(_elapsedTime) * speed);
    p->SetPosition(at + p->rotation() * step);  // a move in its own axes, from where it stands
    OrientVisual(step);
    _elapsedTime += dt;
}

}  // namespace veka
