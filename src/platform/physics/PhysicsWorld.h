#pragma once
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsRegistry.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/TriggerPairs.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace veka {

class Collider;
class Rigidbody;

/// The 3D physics of one engine, on Bullet: colliders follow their transforms, rigid bodies move the
/// transforms, triggers report enter and exit after each step. Created the first time it is needed.
class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    /// The current engine's world, created on first use.
    static PhysicsWorld& Get();
    /// The current engine's world, or null when nothing has needed one yet.
    static PhysicsWorld* Find();

    void PhysicsStep(float fixedDeltaTime) override;
    int Order() const override { return 100; }

    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& g);

    /// Writes every moved transform into the world.
    void SyncTransforms();
    /// Syncs once per frame, before the first query of that frame.
    void SyncForQuery();

    /// Nearest hit along the ray within `maxDistance` on `layerMask`.
    bool Raycast(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers, RaycastHit* hit);
    /// Every hit; appended to `out` (cleared first). Returns the count.
    int RaycastAll(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers, bool sorted,
                   std::vector<RaycastHit>& out);
    /// The ray against one collider alone, over `length`.
    bool RaycastCollider(const Collider& c, const Ray& ray, float length, RaycastHit& hit) const;

    size_t colliderCount() const { return colliders_.size(); }
    size_t triggerPairCount() const { return triggers_.pairCount(); }

    // Used by the components.
    void Add(Collider& c);
    void Remove(Collider& c);
    /// Rebuilds the collider's shape and place after a change of size, trigger flag or scale.
    void Rebuild(Collider& c);
    void Add(Rigidbody& rb);
    void Remove(Rigidbody& rb);
    void BodyChanged(Rigidbody& rb);
    /// Writes one collider's transform into the world now.
    void SyncOne(Collider& c, bool force);
    btDiscreteDynamicsWorld& world() { return *world_; }

private:
    struct Parts;
    void Attach(Collider& c);
    void Detach(Collider& c);
    /// Out of the world with its shape and object kept, so that enabling it again (a thrown weapon's
    /// collider at every launch) builds nothing.
    void Park(Collider& c);
    void MakeOwnObject(Collider& c);
    void AttachBody(Rigidbody& rb);
    void DetachBody(Rigidbody& rb);
    void UseAsShape(Rigidbody& rb, Collider* c);
    Collider* FindShapeFor(Rigidbody& rb) const;
    void SyncBody(Rigidbody& rb);
    void WriteBack(Rigidbody& rb);
    void CollectTriggers();
    float RayLength(const Vector3& origin, float maxDistance) const;
    struct RayWalk;
    void Walk(RayWalk& walk, const Vector3& from, const Vector3& to);
    void FillHit(const btCollisionObject* obj, const Vector3& point, const Vector3& normal, float distance,
                 int triangle, RaycastHit& hit) const;

    std::unique_ptr<Parts> parts_;
    btDiscreteDynamicsWorld* world_ = nullptr;
    Engine* engine_ = nullptr;
    Vector3 gravity_{0.f, -9.81f, 0.f};
    PhysicsRegistry<Collider, PhysicsWorld> colliders_;
    PhysicsRegistry<Rigidbody, PhysicsWorld> bodies_;
    TriggerPairs<Collider> triggers_;
    int64_t syncedFrame_ = -1;
};

}  // namespace veka
