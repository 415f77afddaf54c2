/*
 * Funnels the 3D and 2D trigger callbacks into one `Enter` and one `Exit`, both filtered by the
 * layer mask. An accepted entry reaches `Impact`, which fires `OnTrigger` before `OnTriggerOther`.
 */
#include "targets/OnHit.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PolygonCollider2D.h"

namespace veka {

void OnHit::OnTriggerEnter(Collider& other) { Enter(other); }
void OnHit::OnTriggerExit(Collider& other) { Exit(other); }
void OnHit::OnTriggerEnter2D(Collider2D& other) { Enter(other); }
void OnHit::OnTriggerExit2D(Collider2D& other) { Exit(other); }

void OnHit::Enter(Component& other) {
    if (!mask.Contains(other.gameObject()->layer())) return;
    if (polygonColliders.empty()) {
        Impact(*this, other.transform());
        return;
    }
    // The entering object's own position is tested, not a contact point. The first polygon
    // containing it ends the search, so overlapping polygons raise the events once.
    const Vector3 p = other.transform()->position();
    for (const auto& polygon : polygonColliders)
        if (polygon && polygon->OverlapPoint(Vector2(p.x, p.y))) {
            Impact(*polygon, other.transform());
            return;
        }
}

void OnHit::Exit(Component& other) {
    // Leaving is filtered by layer alone; the polygons play no part.
    if (mask.Contains(other.gameObject()->layer())) OnExit.Invoke();
}

void OnHit::Impact(const Component& collider, Transform* other) {
    OnTrigger.Invoke(collider.transform());
    OnTriggerOther.Invoke(other);
}

}  // namespace veka
