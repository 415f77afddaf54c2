#pragma once
#include "platform/physics/Collider2D.h"

namespace veka {

/// Merges the colliders of its object that are `usedByComposite` into one collider: queries and
/// triggers report the composite, not its parts.
class CompositeCollider2D : public Collider2D {
public:
    /// Rebuilds the merged shape from the current parts (parts call it when they change).
    void GenerateGeometry();

protected:
    void BuildShapes(ShapeList2D& out, const Vector2& scale) const override;
};

}  // namespace veka
