#pragma once
#include "platform/physics/Collider2D.h"

namespace veka {

/// A disc; its radius grows with the larger of the object's X and Y scale.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float r);

protected:
    void BuildShapes(ShapeList2D& out, const Vector2& scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace veka
