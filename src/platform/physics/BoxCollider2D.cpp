/*
 * Hands the rectangle to the shape list as four scaled corners.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/physics/internal/ShapeList2D.h"

namespace veka {

void BoxCollider2D::SetSize(const Vector2& s) {
    size_ = s;
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(ShapeList2D& out, const Vector2& scale) const {
    const Vector2 h = size_ * 0.5f;
    const Vector2 o = offset();
    // The scale applies after the offset, so it moves the box as well: width 2, offset 1 and scale
    // 3 span 0 to 6.
    const Vector2 corners[4] = {(o + Vector2(-h.x, -h.y)) * scale, (o + Vector2(h.x, -h.y)) * scale,
                                (o + Vector2(h.x, h.y)) * scale, (o + Vector2(-h.x, h.y)) * scale};
    out.AddConvex(corners, 4);
}

}  // namespace veka
