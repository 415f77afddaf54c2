#pragma once
#include "platform/core/Math.h"

namespace veka {

class Collider;
class Rigidbody;
class Transform;

/// What a 3D ray struck. Valid for the frame it was made in (its pointers are not kept).
struct RaycastHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0.f;
    Collider* collider = nullptr;
    /// The struck collider's transform.
    Transform* transform = nullptr;
    Rigidbody* rigidbody = nullptr;
    /// The triangle of a mesh collider, or -1.
    int triangleIndex = -1;
};

}  // namespace veka
