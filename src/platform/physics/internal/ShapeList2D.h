#pragma once
#include <box2d/box2d.h>

#include <vector>

#include "platform/core/Math.h"

namespace veka {

/// Box2D shapes gathered for one collider's fixtures, in its body's frame.
struct ShapeList2D {
    std::vector<b2PolygonShape> polygons;
    std::vector<b2CircleShape> circles;

    void Clear() {
        polygons.clear();
        circles.clear();
    }
    /// A convex polygon of at most 8 points; refused (false) when too small for the engine to keep.
    bool AddConvex(const Vector2* points, int count);
    /// Any simple polygon, split into convex pieces.
    void AddPolygon(const std::vector<Vector2>& points);
    void AddCircle(const Vector2& center, float radius);
    bool empty() const { return polygons.empty() && circles.empty(); }
};

}  // namespace veka
