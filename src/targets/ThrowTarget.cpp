/*
 * Launches an object on a ballistic arc and follows it by the clock. Throw prepares the carried
 * target, faces the end point and gives the rigidbody a velocity and itself a flight time from
 * GetForceNeeded. Physics then does the moving, while Simulate uses the elapsed share of that time
 * for the scale, for the moment the carried target appears and for the landing.
 */
#include "targets/ThrowTarget.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "targets/TargetCutting.h"

namespace veka {

Vector3 ThrowTarget::GetScalePath(float percent) const {
    // Only the upper end is clamped: a step past the landing time, say 1.3, still gives _maxScale.
    return glm::mix(_minScale, _maxScale, std::min(percent, 1.f));
}

Vector3 ThrowTarget::GetForceNeeded(const Vector3& end, float shootAngle, float& durationSimulation) const {
    // Needs _sqrtDistance (the squared distance) and the facing set beforehand, as Throw does.
    const float d = std::sqrt(_sqrtDistance);
    const float g = Physics::gravity().y;
    const float theta = shootAngle * math::kDeg2Rad;
    const float rise = 2.f * (end.y - transform()->position().y - d * std::tan(theta));
    // Solves the arc's height equation for the squared forward speed. A zero rise puts the end on
    // the straight launch line, which gravity keeps any arc below, so -1 marks it unreachable.
    const float square = rise != 0.f ? d * d * g / rise : -1.f;
    // An arc that cannot reach the end at this angle (or no gravity) lands at once instead of flying NaNs.
    if (!(square > 0.f) || !std::isfinite(square) || g >= 0.f) {
        durationSimulation = 0.f;
        return Vector3(0.f);
    }
    // For 10 units on level ground at 45 degrees and gravity -9.81, rise is -20 and square 49.05,
    // so forward and upward speeds are both about 7 and the flight lasts about 1.43 s.
    const float v = std::sqrt(square);
    const Vector3 velocity = transform()->TransformDirection({0.f, v * std::tan(theta), v});
    durationSimulation = glm::length(velocity) * -2.f * std::sin(theta) / g;
    return velocity;
}

void ThrowTarget::KeepRollOnly() {
    if (!Projectile_lookAt || !fixRotation) return;
    // Clears the pitch and yaw that facing the end point gives the visual, leaving its roll.
    Projectile_lookAt->SetRotation(math::Euler(0.f, 0.f, Projectile_lookAt->eulerAngles().z));
}

void ThrowTarget::Carry(TargetCutting& target) {
    _targetToThrow = Ref<TargetCutting>(&target);
    // Already subscribed to this target: a second listener would only repeat the stop.
    if (_listened.Get() == &target) return;
    _listened = _targetToThrow;
    Ref<ThrowTarget> self(this);
    target.onHit.AddWiredListener(Ref<Object>(this), [self] {
        if (self && self->isThrowing()) self->Stop();
    });
}

void ThrowTarget::Throw(const Vector3& start, const Vector3& end) {
    if (_targetToThrow && _listened.Get() != _targetToThrow.Get()) Carry(*_targetToThrow);
    if (_targetToThrow) {
        _targetToThrow->Reset();
        // Off from launch until Simulate reaches _percentPathToCanHit, so the target cannot be cut
        // at the start point.
        if (_targetToThrow->_collider2D) _targetToThrow->_collider2D->SetEnabled(false);
    }
    gameObject()->SetActive(true);
    ThrowSimulation::Throw(start, end);
    _currentDurationSimulation = 0.f;
    const Vector3 d = start - _end;
    _sqrtDistance = glm::dot(d, d);
    transform()->SetLocalScale(_default_scale * GetScalePath(0.f));
    if (glm::dot(d, d) > 0.f) transform()->LookAt(end);
    KeepRollOnly();
    const Vector3 velocity = GetForceNeeded(end, _shootAngle, _durationSimulation);
    if (_rigidbody) {
        _rigidbody->WakeUp();
        _rigidbody->SetVelocity(velocity);
        const float side = end.x > start.x ? 1.f : (end.x < start.x ? -1.f : 0.f);
        _rigidbody->AddRelativeTorque({0.f, 0.f, 100.f * side}, ForceMode::Force);
    }
}

void ThrowTarget::Simulate(float deltatime) {
    _currentDurationSimulation += deltatime;
    // A zero flight time counts as complete, so an unreachable throw lands on its first step.
    const float p = _durationSimulation > 0.f ? _currentDurationSimulation / _durationSimulation : 1.f;
    // Runs on every step past the threshold, not just the first, so Appear has to bear repeated
    // calls.
    if (p >= _percentPathToCanHit && _targetToThrow) _targetToThrow->Appear();
    // Not cut before it appears, even by a carried target starting up whole in the meantime.
    else if (_targetToThrow && !_targetToThrow->IsAppear() && _targetToThrow->_collider2D)
        _targetToThrow->_collider2D->SetEnabled(false);
    transform()->SetLocalScale(_default_scale * GetScalePath(p));
    if (_currentDurationSimulation >= _durationSimulation) {
        if (_rigidbody) {
            _rigidbody->SetVelocity(Vector3(0.f));
            _rigidbody->SetAngularVelocity(Vector3(0.f));
            _rigidbody->Sleep();
        }
        if (_targetToThrow && _targetToThrow->_collider2D) _targetToThrow->_collider2D->SetEnabled(false);
        onTarget.Invoke(transform()->position());
        Stop();
        return;
    }
    KeepRollOnly();
}

}  // namespace veka
