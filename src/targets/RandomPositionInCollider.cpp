/*
 * Picks a random point by drawing in the bounding box until a draw falls inside one of the test
 * shapes. RandomisePosition can be called at will, and Start calls it when asked to.
 */
#include "targets/RandomPositionInCollider.h"

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/services/Random.h"

namespace veka {

bool RandomPositionInCollider::isInsideColliders2D(const Vector2& point) const {
    for (const Ref<Collider2D>& c : _collidersToTest)
        if (c && c->OverlapPoint(point)) return true;
    return false;
}

void RandomPositionInCollider::Start() {
    if (randomiseOnStart) RandomisePosition();
}

void RandomPositionInCollider::RandomisePosition() {
    if (!myTransform || (!_bounds && !_bounds2D)) return;
    const Bounds box = _bounds ? _bounds->bounds() : _bounds2D->bounds();
    const Vector3 lo = box.min(), hi = box.max();
    Vector2 point(0.f);
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        point = {Random::Range(lo.x, hi.x), Random::Range(lo.y, hi.y)};
        if (isInsideColliders2D(point)) break;
    }
    // The first write places x and y in the world; the second then zeroes the depth relative to
    // the parent, which may itself lie off the world's zero plane.
    myTransform->SetPosition({point.x, point.y, 0.f});
    const Vector3 local = myTransform->localPosition();
    myTransform->SetLocalPosition({local.x, local.y, 0.f});
}

}  // namespace veka
