/*
 * Forwards the static 3D query calls to the current engine's PhysicsWorld and settles the trigger
 * option on the way. Queries and transform syncs look the world up with `Find` and report no hit,
 * or do nothing, when there is none. The gravity calls use `Get`, which creates a missing world
 * and so needs a current engine.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace veka {

Vector3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics::SetGravity(const Vector3& g) { PhysicsWorld::Get().SetGravity(g); }

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->SyncTransforms();
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    PhysicsWorld* w = PhysicsWorld::Find();
    return w && w->Raycast(ray, maxDistance, layerMask, HitsTriggers(q), &hit);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    PhysicsWorld* w = PhysicsWorld::Find();
    return w && w->Raycast(ray, maxDistance, layerMask, HitsTriggers(q), nullptr);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction q) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask, bool sortByDistance,
                                            QueryTriggerInteraction q) {
    std::vector<RaycastHit> hits;
    RaycastAll(ray, hits, maxDistance, layerMask, sortByDistance, q);
    return hits;
}

int Physics::RaycastAll(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance, int layerMask,
                        bool sortByDistance, QueryTriggerInteraction q) {
    // Cleared before the lookup, so old hits do not survive when there is no world.
    results.clear();
    PhysicsWorld* w = PhysicsWorld::Find();
    return w ? w->RaycastAll(ray, maxDistance, layerMask, HitsTriggers(q), sortByDistance, results) : 0;
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction q) {
    // A segment without length has no direction and is answered as a miss. Otherwise the length
    // becomes the ray's limit; the world multiplies the ray's direction by it, so the ray ends at
    // `end` only if Ray holds a unit direction.
    const float len = glm::length(end - start);
    if (len <= 0.f) return false;
    return Raycast(Ray(start, end - start), hit, len, layerMask, q);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, QueryTriggerInteraction q) {
    const float len = glm::length(end - start);
    if (len <= 0.f) return false;
    return Raycast(Ray(start, end - start), len, layerMask, q);
}

}  // namespace veka
