/*
 * Stores a box as its centre and half size, and derives its corners from these when asked. Growing
 * the box goes through the corners and back.
 */
#pragma once
#include <algorithm>

#include "platform/core/Math.h"

namespace veka {

/// An axis-aligned box in world space.
struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};

    Bounds() = default;
    // Takes the full size: a size of 2 is stored as an extent of 1.
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
    static Bounds FromMinMax(const Vector3& mn, const Vector3& mx) { return Bounds((mn + mx) * 0.5f, mx - mn); }

    Vector3 size() const { return extents * 2.f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    // Points exactly on a face count as inside.
    bool Contains(const Vector3& p) const {
        const Vector3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    // Boxes that only touch intersect too: two of width 1 with centres 1 apart give 1 <= 0.5 +
    // 0.5.
    bool Intersects(const Bounds& o) const {
        const Vector3 d = glm::abs(o.center - center);
        const Vector3 e = extents + o.extents;
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }
    // A default box already holds the origin, so adding (4, 0, 0) gives centre 2 and extent 2
    // along X.
    void Encapsulate(const Vector3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
    void Encapsulate(const Bounds& b) {
        *this = FromMinMax(glm::min(min(), b.min()), glm::max(max(), b.max()));
    }
    Vector3 ClosestPoint(const Vector3& p) const { return glm::clamp(p, min(), max()); }
};

}  // namespace veka
