#pragma once
#include <limits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/ColliderDistance2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit2D.h"

namespace veka {

class Collider2D;

/// 2D physics queries and settings of the current engine's world.
class Physics2D {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr int DefaultRaycastLayers = ~(1 << Layers::IgnoreRaycast);
    static constexpr int AllLayers = -1;
    static inline bool queriesHitTriggers = true;
    static inline bool autoSyncTransforms = false;

    static Vector2 gravity();
    static void SetGravity(const Vector2& g);
    static void SyncTransforms();

    /// The collider containing `point` that is nearest the camera (lowest world Z), or null.
    static Collider2D* OverlapPoint(const Vector2& point, int layerMask = DefaultRaycastLayers,
                                    float minDepth = -kInfinity, float maxDepth = kInfinity);
    /// Every collider containing `point`, by ascending world Z, then by creation order.
    static std::vector<Collider2D*> OverlapPointAll(const Vector2& point, int layerMask = DefaultRaycastLayers,
                                                    float minDepth = -kInfinity, float maxDepth = kInfinity);
    /// The same into a caller's vector (its capacity is reused).
    static int OverlapPointAll(const Vector2& point, std::vector<Collider2D*>& results,
                               int layerMask = DefaultRaycastLayers, float minDepth = -kInfinity,
                               float maxDepth = kInfinity);
    /// The first collider along the ray (a ray starting inside a shape does not hit that shape).
    static RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction, float distance = kInfinity,
                                int layerMask = DefaultRaycastLayers);
    static ColliderDistance2D Distance(const Collider2D& a, const Collider2D& b);
};

}  // namespace veka
