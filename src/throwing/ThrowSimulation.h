#pragma once
#include "effects/UpdateMode.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace veka {

class Transform;

/// Moves one thrown object from a start point to an aim point, frame by frame, under one law of motion;
/// announces launch, stop and arrival. Knows nothing of targets: the impact detector stops a flight that
/// meets something.
class ThrowSimulation : public Component {
public:
    UpdateMode updateMode = UpdateMode::NORMAL;
    /// Downward acceleration of the parabola (units/s²).
    float gravity = 9.8f;
    /// Forward speed of the homing and straight laws (units/s).
    float speed = 1.f;
    /// Turn-rate factor of the homing law.
    float damping = 1.f;
    /// The object moved; this component's own when left empty.
    Ref<Transform> Projectile;
    /// Keep `Projectile_lookAt` at a fixed orientation instead of turning it along the motion.
    bool fixRotation = true;
    /// The visual part oriented each step, if any.
    Ref<Transform> Projectile_lookAt;
    Event<Vector3> onThrow;
    Event<Vector3> onStop;
    Event<Vector3> onTarget;

    /// One step of the law (the base does nothing).
    virtual void Simulate(float deltatime);
    /// Begins a flight from `start` to `end`, world points.
    virtual void Throw(const Vector3& start, const Vector3& end);
    /// Cancels the flight (projectiles and mission rules call it).
    virtual void StopThrow();
    /// Ends the flight: `onStop` with the object's position; never `onTarget`.
    virtual void Stop();
    /// Aims at `endLocal` in `end`'s axes (a point riding a moving object); nothing when `end` is gone.
    void Throw(const Vector3& start, Transform* end, const Vector3& endLocal);

    bool isThrowing() const { return _isThrowing; }
    const Vector3& startPoint() const { return _start; }
    const Vector3& endPoint() const { return _end; }
    Transform* endTransform() const { return _endTransform.Get(); }

    void Awake() override;
    void Update() override;

protected:
    /// Turns the visual part after a move of `localStep` in the object's axes.
    void OrientVisual(const Vector3& localStep);
    Transform* Moved() const { return Projectile.Get(); }

    Vector3 _start{0, 0, 0};
    Vector3 _end{0, 0, 0};
    Vector3 _endLocal{0, 0, 0};
    Ref<Transform> _endTransform;
    bool _isThrowing = false;
    Quaternion _default_rotate{1, 0, 0, 0};
};

}  // namespace veka
