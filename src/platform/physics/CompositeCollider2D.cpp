/*
 * Gathers the shapes of the object's opted-in, registered colliders into one list, and handles a
 * regenerate request as a shape change.
 */
#include "platform/physics/CompositeCollider2D.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld2D.h"

namespace veka {

void CompositeCollider2D::GenerateGeometry() { ShapeChanged(); }

void CompositeCollider2D::BuildShapes(ShapeList2D& out, const Vector2& scale) const {
    gameObject()->ForEachComponent<Collider2D>([&](const Collider2D* part) {
        // Skipping itself prevents endless recursion should the composite be flagged too.
        if (part != this && part->usedByComposite() && part->registered()) part->BuildShapes(out, scale);
    });
}

}  // namespace veka
