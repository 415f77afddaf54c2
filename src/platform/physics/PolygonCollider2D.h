#pragma once
#include <vector>

#include "platform/physics/Collider2D.h"

namespace veka {

/// One or more closed paths (convex or not), each a solid region; the collider is their union.
class PolygonCollider2D : public Collider2D {
public:
    int pathCount() const { return int(paths_.size()); }
    void SetPathCount(int count);
    const std::vector<Vector2>& GetPath(int index) const;
    void SetPath(int index, std::vector<Vector2> points);
    /// The default shape is a unit square around the origin.
    const std::vector<std::vector<Vector2>>& paths() const { return paths_; }

protected:
    void BuildShapes(ShapeList2D& out, const Vector2& scale) const override;

private:
    std::vector<std::vector<Vector2>> paths_{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
};

}  // namespace veka
