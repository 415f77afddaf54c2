/*
 * Keeps the common state of a flight: Throw records both ends and sets _isThrowing, Update then
 * calls Simulate each frame, and Stop ends it. Simulate is empty here, so movement has to come
 * from an override.
 */
#include "throwing/ThrowSimulation.h"

#include "platform/core/Transform.h"

namespace veka {

void ThrowSimulation::Awake() {
    if (!Projectile) Projectile = Ref<Transform>(transform());
}

void ThrowSimulation::Update() {
    if (_isThrowing) Simulate(FrameTime(updateMode));
}

void ThrowSimulation::Simulate(float /*deltatime*/) {}

void ThrowSimulation::Throw(const Vector3& start, const Vector3& end) {
    if (Projectile_lookAt) _default_rotate = Quaternion(1, 0, 0, 0);
    _start = start;
    _end = end;
    // Listeners run before the weapon is moved to the start point.
    onThrow.Invoke(start);
    if (Transform* p = Moved()) p->SetPosition(start);
    _isThrowing = true;
}

void ThrowSimulation::Throw(const Vector3& start, Transform* end, const Vector3& endLocal) {
    if (!end || end->isDestroyed()) return;
    _endLocal = endLocal;
    _endTransform = Ref<Transform>(end);
    Throw(start, end->TransformPoint(endLocal));
}

void ThrowSimulation::StopThrow() { Stop(); }

void ThrowSimulation::Stop() {
    _endTransform.Reset();
    _isThrowing = false;
    // The flight state is cleared first, so onStop listeners find it over; without a transform to
    // move they are given _end.
    const Transform* p = Moved();
    onStop.Invoke(p ? p->position() : _end);
}

void ThrowSimulation::OrientVisual(const Vector3& localStep) {
    Transform* look = Projectile_lookAt.Get();
    Transform* p = Moved();
    if (!look || !p) return;
    if (fixRotation) look->SetRotation(_default_rotate);
    else look->SetRotation(math::LookRotation(p->TransformDirection(localStep), p->up()));
}

}  // namespace veka
