/*
 * Keeps a collider's outline as a list of paths and hands each one, offset and scaled, to the
 * shape list as a polygon. Edits to the list are reported through ShapeChanged().
 */
#include "platform/physics/PolygonCollider2D.h"

#include <algorithm>

#include "platform/physics/internal/ShapeList2D.h"

namespace veka {

void PolygonCollider2D::SetPathCount(int count) {
    paths_.resize(size_t(std::max(count, 0)));
    ShapeChanged();
}

const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
    static const std::vector<Vector2> none;
    return index >= 0 && index < int(paths_.size()) ? paths_[size_t(index)] : none;
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    if (index < 0) return;
    // Paths between the old end and `index` are left empty.
    if (index >= int(paths_.size())) paths_.resize(size_t(index) + 1);
    paths_[size_t(index)] = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::BuildShapes(ShapeList2D& out, const Vector2& scale) const {
    std::vector<Vector2> scaled;
    for (const auto& path : paths_) {
        scaled.clear();
        // The offset is added before scaling, so it scales too: point (0.5, 0.5), offset (1, 0)
        // and scale (2, 2) give (3, 1).
        for (const Vector2& p : path) scaled.push_back((p + offset()) * scale);
        out.AddPolygon(scaled);
    }
}

}  // namespace veka
