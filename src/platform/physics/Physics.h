#pragma once
#include <limits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace veka {

/// Whether a query sees trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

/// 3D physics queries and settings of the current engine's world.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    /// Every layer except "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~(1 << Layers::IgnoreRaycast);
    static constexpr int AllLayers = -1;
    /// Whether queries see triggers when they do not say.
    static inline bool queriesHitTriggers = true;
    /// Sync moved transforms before every query (otherwise once per frame and at each step).
    static inline bool autoSyncTransforms = false;

    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    static void SyncTransforms();

    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Every hit along the ray; nearest first when `sortByDistance`, else in the world's order.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int layerMask = DefaultRaycastLayers, bool sortByDistance = false,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The same into a caller's vector (its capacity is reused: no allocation once it is large enough).
    static int RaycastAll(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance,
                          int layerMask = DefaultRaycastLayers, bool sortByDistance = false,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// The first hit on the segment from `start` to `end`.
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static bool HitsTriggers(QueryTriggerInteraction q) {
        return q == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers : q == QueryTriggerInteraction::Collide;
    }
};

}  // namespace veka
