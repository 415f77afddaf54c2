/*
 * Turn records the start and target Euler angles, and Update blends between them until the scaled
 * time reaches 1.
 */
#include "effects/Basic3DRotate.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace veka {

void Basic3DRotate::Awake() {
    if (!_transform) _transform = Ref<Transform>(transform());
}

void Basic3DRotate::Turn(float angle) {
    if (!_transform) return;
    _angle = angle;
    _initialEulerAngle = _transform->eulerAngles();
    _vector_axis = Math::AxisVector(_axis);
    _to = math::ToEuler(math::AngleAxis(angle, _vector_axis));
    _time = 0.f;
    _isMoving = true;
}

void Basic3DRotate::Update() {
    if (!_isMoving || !_transform) return;
    _time += Time::deltaTime * _speed;
    // Compares the two ends of the turn, not the current angles: a turn of no more than 0.01
    // degrees stops without being applied.
    if (glm::length(_initialEulerAngle - _to) <= 0.01f) {
        _isMoving = false;
        return;
    }
    // Capped so that a long frame cannot overshoot; at _speed 2 the end comes after 0.5 seconds.
    const float t = std::min(_time, 1.f);
    _transform->SetEulerAngles(glm::mix(_initialEulerAngle, _to, t));
    // The turn is over once it reached its end: nothing is left to set.
    if (t >= 1.f) _isMoving = false;
}

}  // namespace veka
