#pragma once
#include "platform/core/Math.h"

namespace veka {

class Collider2D;
class Rigidbody2D;
class Transform;

/// What a 2D query struck; empty (false) when nothing was. Valid for the frame it was made in.
struct RaycastHit2D {
    Vector2 point{0, 0};
    Vector2 normal{0, 0};
    float distance = 0.f;
    /// Fraction of the ray's length at the hit.
    float fraction = 0.f;
    Collider2D* collider = nullptr;
    Transform* transform = nullptr;
    Rigidbody2D* rigidbody = nullptr;

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace veka
