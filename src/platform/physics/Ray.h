#pragma once
#include "platform/core/Math.h"

namespace veka {

/// A half-line: an origin and a unit direction.
struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};

    Ray() = default;
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(Normalized(d)) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }

    static Vector3 Normalized(const Vector3& d) {
        const float len = glm::length(d);
        return len > 1e-12f ? d / len : Vector3(0, 0, 1);
    }
};

}  // namespace veka
