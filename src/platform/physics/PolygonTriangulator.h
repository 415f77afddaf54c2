#pragma once
#include <array>
#include <vector>

#include "platform/core/Math.h"

namespace veka {

/// Splits simple polygons (any winding, convex or not) into triangles by ear clipping.
class PolygonTriangulator {
public:
    /// Twice the signed area: positive for counter-clockwise points.
    static float SignedArea2(const std::vector<Vector2>& points);
    static bool IsConvex(const std::vector<Vector2>& points);
    /// Drops repeated and collinear points.
    static std::vector<Vector2> Clean(const std::vector<Vector2>& points, float epsilon);
    /// Appends the triangles (counter-clockwise) of `points`; a self-crossing path gives what it can.
    static void Triangulate(const std::vector<Vector2>& points, std::vector<std::array<Vector2, 3>>& out);
};

}  // namespace veka
