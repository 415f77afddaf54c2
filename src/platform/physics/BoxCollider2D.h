#pragma once
#include "platform/physics/Collider2D.h"

namespace veka {

/// A rectangle of `size` around `offset`.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void SetSize(const Vector2& s);

protected:
    void BuildShapes(ShapeList2D& out, const Vector2& scale) const override;

private:
    Vector2 size_{1, 1};
};

}  // namespace veka
