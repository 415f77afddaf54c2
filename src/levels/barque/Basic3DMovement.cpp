/*
 * Moves a transform in a straight line at a steady speed. A Go call fixes the direction and starts
 * the motion, each Update then adds one frame's step, and Stop halts it while keeping the
 * direction, so Play resumes the same way.
 */
#include "levels/barque/Basic3DMovement.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace veka {

Transform* Basic3DMovement::Moved() const { return _transform ? _transform.Get() : transform(); }

void Basic3DMovement::Go(const Vector3& direction) {
    _direction = direction;
    _isMoving = true;
}

// An own axis is read once, at the call: turning the transform later does not bend the path.
void Basic3DMovement::GoForward() { Go(useWorldDirection ? Vector3(0, 0, 1) : Moved()->forward()); }
void Basic3DMovement::GoBack() { Go(useWorldDirection ? Vector3(0, 0, -1) : -Moved()->forward()); }
void Basic3DMovement::GoLeft() { Go(useWorldDirection ? Vector3(-1, 0, 0) : -Moved()->right()); }
void Basic3DMovement::GoRight() { Go(useWorldDirection ? Vector3(1, 0, 0) : Moved()->right()); }

void Basic3DMovement::GoForward(float speed) {
    _speed = speed;
    GoForward();
}
void Basic3DMovement::GoBack(float speed) {
    _speed = speed;
    GoBack();
}
void Basic3DMovement::GoLeft(float speed) {
    _speed = speed;
    GoLeft();
}
void Basic3DMovement::GoRight(float speed) {
    _speed = speed;
    GoRight();
}

void Basic3DMovement::Start() {
    if (goBackOnStart) GoBack();
}

void Basic3DMovement::Update() {
    if (!_isMoving) return;
    Transform* moved = Moved();
    // At speed 2, a frame of 0.05 s advances 0.1 units.
    moved->SetPosition(moved->position() + _direction * _speed * Time::deltaTime);
}

}  // namespace veka
