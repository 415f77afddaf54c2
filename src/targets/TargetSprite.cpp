/*
 * Opens and closes a flat target's colliders as its state relay reports appearing and
 * disappearing, and reports strikes to the current mission. `Hit` reads the dead flag but does not
 * set it; that is left to `Dead`. The point queries work on the exact shape in x and y only.
 */
#include "targets/TargetSprite.h"

#include "kit/ButtonState.h"
#include "mission/GameplayManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"
#include "platform/physics/CompositeCollider2D.h"
#include "platform/render/Camera.h"

namespace veka {

namespace {
constexpr float kProbeRadius = 0.1f;
}

Animator* TargetSprite::GetAnimator() const { return animator.Get(); }

void TargetSprite::Start() {
    if (_hideColliderOnStart) SetCollidersEnabled(false);
    // Without a relay nothing here calls `Appear` or `Disappear`, so colliders hidden at the start
    // stay off until other code does.
    if (!state) return;
    Ref<TargetSprite> self(this);
    state->_endAppear.AddListener([self] {
        if (self) self->Appear();
    });
    state->_onDesappear.AddListener([self] {
        if (self) self->Disappear();
    });
}

void TargetSprite::SetCollidersEnabled(bool value) {
    if (_helper) _helper->SetEnabled(value);
    if (_colliderShape) _colliderShape->SetEnabled(value);
}

void TargetSprite::Hit() {
    // With no current mission the report is skipped, but `_onHit` still fires.
    if (GameplayManager* mission = GameplayManager::Current()) {
        HitReport report;
        report.target = Ref<Component>(this);
        // As with scored areas, a dead target's good hit counts as a plain contact.
        report.hitClass = _isDead && hitClass == HitClass::MAJOR ? HitClass::DEFAULT : hitClass;
        // The reported point falls back from the impact target to the main transform, then to this
        // object.
        const Transform* at = _impactTarget ? _impactTarget.Get() : mainTransform ? mainTransform.Get() : transform();
        report.point = at->position();
        mission->ReportHit(report);
    }
    _onHit.Invoke();
}

void TargetSprite::Dead() {
    // Set before the event, so listeners already see `IsDead` as true.
    _isDead = true;
    _onDead.Invoke();
}

void TargetSprite::Appear() {
    _onAppear.Invoke();
    SetCollidersEnabled(true);
}

void TargetSprite::Disappear() {
    _onDisappear.Invoke();
    SetCollidersEnabled(false);
}

bool TargetSprite::OverlapPoint(const Vector3& point) const {
    return _colliderShape && _colliderShape->OverlapPoint(Vector2(point.x, point.y));
}

Vector3 TargetSprite::GetClosetPoint(const Vector3& point) const {
    const Camera* camera = Camera::main();
    const float z = camera ? camera->nearClipPlane : point.z;
    const Vector2 p(point.x, point.y);
    if (!_colliderShape) return {p, z};
    const Vector2 nearest = _colliderShape->ClosestPoint(p);
    // A point 0.06 from the shape is returned unmoved, while one 0.5 away is moved to the nearest
    // point on the shape.
    if (glm::length(nearest - p) <= kProbeRadius) return {p, z};
    return {nearest, z};
}

}  // namespace veka
