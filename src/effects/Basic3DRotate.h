#pragma once
#include "effects/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace veka {

class Transform;

/// Turns an object to a rotation about one axis over 1 ÷ `_speed` seconds.
class Basic3DRotate : public Component {
public:
    Ref<Transform> _transform;
    /// Turns per second; the one speed the difficulty scales.
    float _speed = 1.f;
    Math::Axis _axis = Math::Axis::Y;
    Vector3 _vector_axis{0, 1, 0};
    /// Degrees of the last turn asked.
    float _angle = 0.f;
    bool _isMoving = false;
    Vector3 _initialEulerAngle{0, 0, 0};
    Vector3 _to{0, 0, 0};
    float _time = 0.f;

    float speed() const { return _speed; }
    void SetSpeed(float value) { _speed = value; }

    void Awake() override;
    void Update() override;
    /// Turns from the current angles to those of a rotation by `angle` degrees about the axis.
    void Turn(float angle);
    void Stop() { _isMoving = false; }
};

}  // namespace veka
