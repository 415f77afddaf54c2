/*
 * Adds one circle at the scaled offset, using absolute values so that mirroring or a negative
 * radius still gives a positive size.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/internal/ShapeList2D.h"

namespace veka {

void CircleCollider2D::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(ShapeList2D& out, const Vector2& scale) const {
    const float s = std::max(std::abs(scale.x), std::abs(scale.y));
    out.AddCircle(offset() * scale, std::abs(radius_) * s);
}

}  // namespace veka
