/*
 * Forwards the static 2D query calls to the current engine's PhysicsWorld2D, passing the global
 * trigger setting as it stands at the time of the call. Without a world, the point and ray queries
 * return null, zero or a default hit; the gravity calls go through `Get` instead of `Find`.
 */
#include "platform/physics/Physics2D.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"

namespace veka {

Vector2 Physics2D::gravity() { return PhysicsWorld2D::Get().gravity(); }
void Physics2D::SetGravity(const Vector2& g) { PhysicsWorld2D::Get().SetGravity(g); }

void Physics2D::SyncTransforms() {
    if (PhysicsWorld2D* w = PhysicsWorld2D::Find()) w->SyncTransforms();
}

Collider2D* Physics2D::OverlapPoint(const Vector2& point, int layerMask, float minDepth, float maxDepth) {
    PhysicsWorld2D* w = PhysicsWorld2D::Find();
    return w ? w->OverlapPoint(point, layerMask, queriesHitTriggers, minDepth, maxDepth) : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(const Vector2& point, int layerMask, float minDepth,
                                                    float maxDepth) {
    std::vector<Collider2D*> out;
    // Both overloads share one path; this one allocates a new vector at each call that finds
    // something.
    OverlapPointAll(point, out, layerMask, minDepth, maxDepth);
    return out;
}

int Physics2D::OverlapPointAll(const Vector2& point, std::vector<Collider2D*>& results, int layerMask,
                               float minDepth, float maxDepth) {
    // Cleared before the lookup, so a missing world leaves an empty list to match the returned 0.
    results.clear();
    PhysicsWorld2D* w = PhysicsWorld2D::Find();
    return w ? w->OverlapPointAll(point, layerMask, queriesHitTriggers, minDepth, maxDepth, results) : 0;
}

RaycastHit2D Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance, int layerMask) {
    PhysicsWorld2D* w = PhysicsWorld2D::Find();
    return w ? w->Raycast(origin, direction, distance, layerMask, queriesHitTriggers) : RaycastHit2D{};
}

ColliderDistance2D Physics2D::Distance(const Collider2D& a, const Collider2D& b) { return a.Distance(b); }

}  // namespace veka
