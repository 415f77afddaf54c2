#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace veka {

/// Triangles a navigation mesh is built from (Y up): floors to walk on, and solids that block the way.
struct NavMeshGeometry {
    std::vector<Vector3> vertices;
    std::vector<int32_t> triangles;
    /// Per triangle: walkable (when flat enough) or a blocking solid.
    std::vector<uint8_t> walkable;

    /// A flat floor rectangle from `min` to `max` in x and z, at height `y`.
    void AddFloor(const Vector2& min, const Vector2& max, float y);
    /// A solid box (a crate, a wall) that nothing walks on or through.
    void AddBlock(const Vector3& center, const Vector3& size);

private:
    void AddTriangle(int a, int b, int c, bool isWalkable);
};

}  // namespace veka
