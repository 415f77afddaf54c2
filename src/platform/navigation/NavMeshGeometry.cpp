/*
 * Appends flat floors and solid boxes as indexed triangles, with one walkable flag per triangle;
 * indices count from the vertices already stored, so shapes can be added in any order.
 */
#include "platform/navigation/NavMeshGeometry.h"

namespace veka {

void NavMeshGeometry::AddTriangle(int a, int b, int c, bool isWalkable) {
    triangles.insert(triangles.end(), {a, b, c});
    walkable.push_back(isWalkable ? 1 : 0);
}

void NavMeshGeometry::AddFloor(const Vector2& min, const Vector2& max, float y) {
    const int base = int(vertices.size());
    vertices.insert(vertices.end(), {{min.x, y, min.y}, {max.x, y, min.y}, {max.x, y, max.y}, {min.x, y, max.y}});
    // Counter-clockwise seen from above, so the faces point up.
    AddTriangle(base, base + 2, base + 1, true);
    AddTriangle(base, base + 3, base + 2, true);
}

void NavMeshGeometry::AddBlock(const Vector3& center, const Vector3& size) {
    const Vector3 h = size * 0.5f;
    const int base = int(vertices.size());
    // The bits of i pick the sides, 1 for x, 2 for y and 4 for z: corner 5 is +x, -y, +z. The face
    // table relies on this numbering.
    for (int i = 0; i < 8; ++i)
        vertices.push_back(center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
    static constexpr int kFaces[12][3] = {{0, 1, 5}, {0, 5, 4}, {2, 6, 7}, {2, 7, 3}, {0, 4, 6}, {0, 6, 2},
                                          {1, 3, 7}, {1, 7, 5}, {0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}};
    for (const auto& f : kFaces) AddTriangle(base + f[0], base + f[1], base + f[2], false);
}

}  // namespace veka
