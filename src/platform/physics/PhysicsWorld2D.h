#pragma once
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsRegistry.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/physics/TriggerPairs.h"

class b2World;
class b2Body;

namespace veka {

class Collider2D;
class Rigidbody2D;
struct ShapeList2D;

/// The 2D physics of one engine, on Box2D. Created the first time it is needed.
class PhysicsWorld2D : public EngineSystem {
public:
    PhysicsWorld2D();
    ~PhysicsWorld2D() override;

    static PhysicsWorld2D& Get();
    static PhysicsWorld2D* Find();

    void PhysicsStep(float fixedDeltaTime) override;
    int Order() const override { return 101; }

    Vector2 gravity() const;
    void SetGravity(const Vector2& g);
    void SyncTransforms();
    void SyncForQuery();

    /// Colliders containing `point`, ordered by world Z (nearest the camera first: ascending), then by
    /// creation. Appended to `out` after clearing it.
    int OverlapPointAll(const Vector2& point, int layerMask, bool hitTriggers, float minDepth, float maxDepth,
                        std::vector<Collider2D*>& out);
    Collider2D* OverlapPoint(const Vector2& point, int layerMask, bool hitTriggers, float minDepth, float maxDepth);
    RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction, float distance, int layerMask,
                         bool hitTriggers);

    size_t colliderCount() const { return colliders_.size(); }
    size_t triggerPairCount() const { return triggers_.pairCount(); }

    // Used by the components.
    void Add(Collider2D& c);
    void Remove(Collider2D& c);
    void Rebuild(Collider2D& c);
    void Add(Rigidbody2D& rb);
    void Remove(Rigidbody2D& rb);
    void BodyChanged(Rigidbody2D& rb);
    void SyncOne(Collider2D& c);
    b2World& world() { return *world_; }

private:
    void CreateFixtures(Collider2D& c);
    void DestroyFixtures(Collider2D& c);
    void SyncBody(Rigidbody2D& rb);
    void CollectTriggers();

    std::unique_ptr<b2World> world_;
    Engine* engine_ = nullptr;
    PhysicsRegistry<Collider2D, PhysicsWorld2D> colliders_;
    PhysicsRegistry<Rigidbody2D, PhysicsWorld2D> bodies_;
    std::unique_ptr<ShapeList2D> scratch_;
    TriggerPairs<Collider2D> triggers_;
    int64_t syncedFrame_ = -1;
    float lastStep_ = 0.02f;
};

}  // namespace veka
