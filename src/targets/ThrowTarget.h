#pragma once
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "throwing/ThrowSimulation.h"

namespace veka {

class Collider2D;
class Rigidbody;
class TargetCutting;

/// A target thrown on a physics arc: it grows along the flight, becomes hittable part-way, spins towards
/// the side it flies to and stops where it lands (`onTarget`). A cut of the carried target ends the flight
/// where it is (`onStop`): what was cut never lands.
class ThrowTarget : public ThrowSimulation {
public:
    Ref<TargetCutting> _targetToThrow;
    Ref<Rigidbody> _rigidbody;
    Ref<Collider2D> _collider2D;
    float _shootAngle = 45.f;
    Vector3 _minScale{1, 1, 1};
    Vector3 _maxScale{1, 1, 1};
    /// Fraction of the flight time after which the carried target appears.
    float _percentPathToCanHit = 0.1f;
    Vector3 _default_scale{1, 1, 1};
    float _sqrtDistance = 0.f;
    float _durationSimulation = 0.f;
    float _currentDurationSimulation = 0.f;

    /// Carries `target` from now on: its cut ends the flight (a listener added now, not at the first throw).
    void Carry(TargetCutting& target);
    void Throw(const Vector3& start, const Vector3& end) override;
    void Simulate(float deltatime) override;
    void SetAngleThrow(float angle) { _shootAngle = angle; }
    /// The launch velocity that brings the object down at `end` at `shootAngle` degrees, and the flight time.
    Vector3 GetForceNeeded(const Vector3& end, float shootAngle, float& durationSimulation) const;
    Vector3 GetScalePath(float percent) const;

private:
    void KeepRollOnly();
    /// The carried target whose cut ends the flight (subscribed once).
    Ref<TargetCutting> _listened;
};

}  // namespace veka
