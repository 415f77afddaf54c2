#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace veka {

class Transform;

/// Moves a transform in a straight line at `_speed`, along a world axis or one of its own.
class Basic3DMovement : public Component {
public:
    Ref<Transform> _transform;
    float _speed = 1.f;
    bool goBackOnStart = true;
    bool useWorldDirection = true;
    bool _isMoving = false;
    Vector3 _direction{0, 0, 0};

    void GoForward();
    void GoBack();
    void GoLeft();
    void GoRight();
    void GoForward(float speed);
    void GoBack(float speed);
    void GoLeft(float speed);
    void GoRight(float speed);
    void Play() { _isMoving = true; }
    void Stop() { _isMoving = false; }

    void Start() override;
    void Update() override;

private:
    Transform* Moved() const;
    void Go(const Vector3& direction);
};

}  // namespace veka
