#pragma once
#include "platform/core/Math.h"

namespace veka {

/// The gap between two 2D colliders: the nearest points of each, and their distance (0 when they overlap).
struct ColliderDistance2D {
    Vector2 pointA{0, 0};
    Vector2 pointB{0, 0};
    /// From A towards B; zero when the colliders overlap.
    Vector2 normal{0, 0};
    float distance = 0.f;
    bool isOverlapped = false;
    /// False when either collider has no shape in the world.
    bool isValid = false;
};

}  // namespace veka
