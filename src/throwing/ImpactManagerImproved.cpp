/*
 * Casts along the path covered since the last physics step and pulls the projectile back if
 * something lies on it.
 */
#include "throwing/ImpactManagerImproved.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace veka {

void ImpactManagerImproved::Start() {
    Transform* self = Moving();
    previousPosition = self ? self->position() : transform()->position();
    // Without a collider the extents are 0, so any movement is cast and a hit places the
    // projectile right at the hit point.
    const Vector3 half = _collider ? _collider->bounds().extents : Vector3(0);
    minimumExtent = std::min(half.x, std::min(half.y, half.z));
    // With a smallest half-size of 0.5 and skinWidth 0.1 this is 0.45, the distance from the hit
    // point back to the projectile's position.
    partialExtent = minimumExtent * (1.f - skinWidth);
    sqrMinimumExtent = minimumExtent * minimumExtent;
}

void ImpactManagerImproved::Launched() {
    if (Transform* self = Moving()) previousPosition = self->position();
}

void ImpactManagerImproved::FixedUpdate() {
    Transform* self = Moving();
    if (!self) return;
    Vector3 at = self->position();
    const Vector3 moved = at - previousPosition;
    const float moved2 = glm::dot(moved, moved);
    // A weapon that may strike only its aim point is not held back by what lies on the way.
    if (moved2 > sqrMinimumExtent && !ignoreObstaleWithTarget) {
        const float d = std::sqrt(moved2);
        RaycastHit hit;
        if (Physics::Raycast(Ray(previousPosition, moved), hit, d, layerMask)) {
            at = hit.point - (moved / d) * partialExtent;
            self->SetPosition(at);
        }
    }
    // Keeps the corrected position, so the next cast starts in front of the surface and not beyond
    // it.
    previousPosition = at;
}

}  // namespace veka
