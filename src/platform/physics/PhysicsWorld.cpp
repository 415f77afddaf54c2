#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace veka {

using namespace bullet;

namespace {
// Broadphase groups: static colliders only meet triggers and bodies, so resting scenery costs nothing.
constexpr int kGroupStatic = 1;
constexpr int kGroupTrigger = 2;
constexpr int kGroupBody = 4;
constexpr int kGroupShapeless = 8;
constexpr int kMaskStatic = kGroupTrigger | kGroupBody;
constexpr int kMaskTrigger = kGroupStatic | kGroupTrigger | kGroupBody;
constexpr int kMaskBody = kGroupStatic | kGroupTrigger | kGroupBody;

PhysicsWorld* g_cached = nullptr;

Collider* ColliderOf(const btCollisionObject* o) { return static_cast<Collider*>(o->getUserPointer()); }

bool Accepts(const Collider* c, int mask, bool hitTriggers) {
    return c && !c->isDestroyed() && LayerMask(mask).Contains(c->gameObject()->layer()) &&
           (hitTriggers || !c->isTrigger());
}

/// World pose of a collider's shape: the object's rotation, its position moved by the scaled centre.
void ShapePose(const Collider& c, const Vector3& center, Vector3& pos, Quaternion& rot, Vector3& scale) {
    const Transform* t = c.transform();
    rot = t->rotation();
    scale = t->lossyScale();
    pos = t->position() + rot * (scale * center);
}

struct FirstHit : btCollisionWorld::RayResultCallback {
    int mask;
    bool triggers;
    btVector3 normal{0, 0, 0};
    int triangle = -1;
    FirstHit(int m, bool t) : mask(m), triggers(t) { m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest; }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(ColliderOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return r.m_hitFraction;
    }
};

struct RawHit {
    const btCollisionObject* object;
    float fraction;
    btVector3 normal;
    int triangle;
};

struct EveryHit : btCollisionWorld::RayResultCallback {
    int mask;
    bool triggers;
    std::vector<RawHit>& hits;
    EveryHit(int m, bool t, std::vector<RawHit>& out) : mask(m), triggers(t), hits(out) {
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(ColliderOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        m_collisionObject = r.m_collisionObject;
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const int tri = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        // A mesh reports each crossed triangle: keep the nearest, one hit per collider.
        if (!hits.empty() && hits.back().object == r.m_collisionObject) {
            if (r.m_hitFraction < hits.back().fraction) hits.back() = {r.m_collisionObject, r.m_hitFraction, n, tri};
        } else {
            hits.push_back({r.m_collisionObject, r.m_hitFraction, n, tri});
        }
        return m_closestHitFraction;
    }
};

thread_local std::vector<RawHit> t_rawHits;
}  // namespace

struct PhysicsWorld::Parts {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

PhysicsWorld::PhysicsWorld() : parts_(std::make_unique<Parts>()) {
    world_ = &parts_->world;
    engine_ = Engine::HasCurrent() ? &Engine::Current() : nullptr;
    world_->setGravity(ToBt(gravity_));
    world_->setForceUpdateAllAabbs(false);
    // Trigger pairs of two unmoving colliders are wanted; silence Bullet's one-time warning about them.
    parts_->dispatcher.setDispatcherFlags(parts_->dispatcher.getDispatcherFlags() |
                                          btCollisionDispatcher::CD_STATIC_STATIC_REPORTED);
    colliders_.reserve(512);
    bodies_.reserve(128);
    t_rawHits.reserve(256);
}

PhysicsWorld::~PhysicsWorld() {
    while (!bodies_.empty()) Remove(*bodies_.back());
    while (!colliders_.empty()) Remove(*colliders_.back());
    if (g_cached == this) g_cached = nullptr;
}

PhysicsWorld* PhysicsWorld::Find() {
    if (!Engine::HasCurrent()) return nullptr;
    Engine& e = Engine::Current();
    if (g_cached && g_cached->engine_ == &e) return g_cached;
    PhysicsWorld* w = e.GetSystem<PhysicsWorld>();
    if (w) {
        w->engine_ = &e;
        g_cached = w;
    }
    return w;
}

PhysicsWorld& PhysicsWorld::Get() {
    if (PhysicsWorld* w = Find()) return *w;
    Engine& e = Engine::Current();
    PhysicsWorld* w = e.AddSystem(std::make_unique<PhysicsWorld>());
    w->engine_ = &e;
    g_cached = w;
    return *w;
}

void PhysicsWorld::SetGravity(const Vector3& g) {
    gravity_ = g;
    world_->setGravity(ToBt(g));
    for (Rigidbody* rb : bodies_)
        if (rb->body_ && !rb->isKinematic_ && rb->useGravity_) rb->body_->activate(true);
}

// ---- colliders ----

void PhysicsWorld::Add(Collider& c) {
    if (c.world_ == this) return;
    c.world_ = this;
    c.index_ = int(colliders_.size());
    colliders_.push_back(&c);
    Attach(c);
}

void PhysicsWorld::Remove(Collider& c) {
    if (c.world_ != this) return;
    Collider* last = colliders_.back();
    colliders_[size_t(c.index_)] = last;
    last->index_ = c.index_;
    colliders_.pop_back();
    c.world_ = nullptr;
    c.index_ = -1;
    Rigidbody* rb = c.body_;
    if (rb) {
        DetachBody(*rb);  // releases c, which is no longer registered
        AttachBody(*rb);  // another collider may shape the body now
    }
    Detach(c);
}

void PhysicsWorld::Rebuild(Collider& c) {
    if (c.world_ != this) return;
    Rigidbody* rb = c.body_;
    if (rb) DetachBody(*rb);
    Detach(c);
    Attach(c);
    if (rb && !rb->body_) AttachBody(*rb);
}

void PhysicsWorld::Attach(Collider& c) {
    Vector3 pos, scale;
    Quaternion rot;
    ShapePose(c, c.center_, pos, rot, scale);
    c.shape_ = c.BuildShape(scale);
    c.shape_->setUserPointer(&c);
    c.syncedPosition_ = pos;
    c.syncedRotation_ = rot;
    c.syncedScale_ = scale;

    MakeOwnObject(c);

    Rigidbody* rb = c.GetComponent<Rigidbody>();
    if (rb && rb->world_ == this && rb->body_ && !rb->primary_ && !c.isTrigger_ && c.convex()) {
        DetachBody(*rb);
        AttachBody(*rb);
    }
}

void PhysicsWorld::MakeOwnObject(Collider& c) {
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(c.shape_.get());
    obj->setUserPointer(&c);
    obj->setWorldTransform(Pose(c.syncedRotation_, c.syncedPosition_));
    int group, mask;
    if (c.isTrigger_) {
        obj->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        obj->forceActivationState(DISABLE_DEACTIVATION);
        group = kGroupTrigger;
        mask = kMaskTrigger;
    } else {
        // Moved only by its transform: kept out of Bullet's per-step updates, synced when it moves.
        obj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        obj->forceActivationState(ISLAND_SLEEPING);
        group = kGroupStatic;
        mask = kMaskStatic;
    }
    world_->addCollisionObject(obj.get(), group, mask);
    c.object_ = std::move(obj);
}

void PhysicsWorld::Detach(Collider& c) {
    if (c.object_) {
        world_->removeCollisionObject(c.object_.get());
        c.object_.reset();
    }
    c.shape_.reset();
}

void PhysicsWorld::SyncOne(Collider& c, bool force) {
    if (c.world_ != this) return;
    Vector3 pos, scale;
    Quaternion rot;
    ShapePose(c, c.center_, pos, rot, scale);
    if (scale != c.syncedScale_) {
        Rebuild(c);
        return;
    }
    if (!force && pos == c.syncedPosition_ && rot == c.syncedRotation_) return;
    c.syncedPosition_ = pos;
    c.syncedRotation_ = rot;
    if (c.object_) {
        c.object_->setWorldTransform(Pose(rot, pos));
        world_->updateSingleAabb(c.object_.get());
    }
}

// ---- rigid bodies ----

void PhysicsWorld::Add(Rigidbody& rb) {
    if (rb.world_ == this) return;
    rb.world_ = this;
    rb.index_ = int(bodies_.size());
    bodies_.push_back(&rb);
    AttachBody(rb);
}

void PhysicsWorld::Remove(Rigidbody& rb) {
    if (rb.world_ != this) return;
    DetachBody(rb);
    Rigidbody* last = bodies_.back();
    bodies_[size_t(rb.index_)] = last;
    last->index_ = rb.index_;
    bodies_.pop_back();
    rb.world_ = nullptr;
    rb.index_ = -1;
}

void PhysicsWorld::BodyChanged(Rigidbody& rb) {
    if (rb.world_ != this || !rb.body_) return;
    DetachBody(rb);
    AttachBody(rb);
}

Collider* PhysicsWorld::FindShapeFor(Rigidbody& rb) const {
    for (Collider* c : rb.gameObject()->GetComponents<Collider>())
        if (c->world_ == this && !c->isTrigger_ && c->convex() && !c->body_) return c;
    return nullptr;
}

void PhysicsWorld::AttachBody(Rigidbody& rb) {
    if (rb.world_ != this || rb.body_) return;
    Collider* shapeOwner = FindShapeFor(rb);
    if (!rb.placeholder_) rb.placeholder_ = std::make_unique<btSphereShape>(0.5f);
    btCollisionShape* shape = rb.placeholder_.get();
    if (shapeOwner) {
        if (shapeOwner->object_) {
            world_->removeCollisionObject(shapeOwner->object_.get());
            shapeOwner->object_.reset();
        }
        shapeOwner->body_ = &rb;
        shape = shapeOwner->shape_.get();
    }
    rb.primary_ = shapeOwner;
    btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, shape);
    rb.body_ = std::make_unique<btRigidBody>(info);
    rb.body_->setUserPointer(shapeOwner);
    rb.body_->setSleepingThresholds(0.05f, 0.05f);
    rb.ApplyFlags();
    rb.ApplyMassProps();

    Transform* t = rb.transform();
    if (rb.hasMove_) t->SetPosition(rb.movePosition_), rb.hasMove_ = false;
    if (rb.hasMoveRotation_) t->SetRotation(rb.moveRotation_), rb.hasMoveRotation_ = false;
    rb.syncedPosition_ = t->position();
    rb.syncedRotation_ = t->rotation();
    const Vector3 offset = shapeOwner ? rb.syncedRotation_ * (t->lossyScale() * shapeOwner->center_) : Vector3(0);
    const btTransform xf = Pose(rb.syncedRotation_, rb.syncedPosition_ + offset);
    rb.body_->setWorldTransform(xf);
    rb.body_->setInterpolationWorldTransform(xf);
    if (!rb.isKinematic_) {
        rb.body_->setLinearVelocity(ToBt(rb.velocity_));
        rb.body_->setAngularVelocity(ToBt(rb.angularVelocity_));
    }
    if (shapeOwner) world_->addRigidBody(rb.body_.get(), kGroupBody, kMaskBody);
    else world_->addRigidBody(rb.body_.get(), kGroupShapeless, 0);
    if (!rb.useGravity_ && !rb.isKinematic_) rb.body_->setGravity(btVector3(0, 0, 0));
    if (rb.sleeping_ && !rb.isKinematic_) rb.body_->forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::DetachBody(Rigidbody& rb) {
    if (!rb.body_) return;
    rb.velocity_ = FromBt(rb.body_->getLinearVelocity());
    rb.angularVelocity_ = FromBt(rb.body_->getAngularVelocity());
    rb.sleeping_ = rb.body_->getActivationState() == ISLAND_SLEEPING;
    world_->removeRigidBody(rb.body_.get());
    rb.body_.reset();
    Collider* c = rb.primary_;
    rb.primary_ = nullptr;
    if (c) {
        c->body_ = nullptr;
        if (c->world_ == this) {
            // Back to following the transform on its own.
            Vector3 pos, scale;
            Quaternion rot;
            ShapePose(*c, c->center_, pos, rot, scale);
            c->syncedPosition_ = pos;
            c->syncedRotation_ = rot;
            MakeOwnObject(*c);
        }
    }
}

void PhysicsWorld::SyncBody(Rigidbody& rb) {
    if (!rb.body_) return;
    Transform* t = rb.transform();
    if (rb.hasMove_) t->SetPosition(rb.movePosition_), rb.hasMove_ = false;
    if (rb.hasMoveRotation_) t->SetRotation(rb.moveRotation_), rb.hasMoveRotation_ = false;
    const Vector3 p = t->position();
    const Quaternion q = t->rotation();
    if (p == rb.syncedPosition_ && q == rb.syncedRotation_) return;
    rb.syncedPosition_ = p;
    rb.syncedRotation_ = q;
    const Vector3 offset = rb.primary_ ? q * (rb.primary_->syncedScale_ * rb.primary_->center_) : Vector3(0);
    const btTransform xf = Pose(q, p + offset);
    rb.body_->setWorldTransform(xf);
    if (!rb.isKinematic_) {
        rb.body_->setInterpolationWorldTransform(xf);
        rb.body_->activate(true);
    }
    world_->updateSingleAabb(rb.body_.get());
}

void PhysicsWorld::WriteBack(Rigidbody& rb) {
    if (!rb.body_ || rb.isKinematic_ || !rb.body_->isActive()) return;
    const btTransform& xf = rb.body_->getWorldTransform();
    const Quaternion q = FromBt(xf.getRotation());
    const Vector3 offset = rb.primary_ ? q * (rb.primary_->syncedScale_ * rb.primary_->center_) : Vector3(0);
    Transform* t = rb.transform();
    t->SetPositionAndRotation(FromBt(xf.getOrigin()) - offset, q);
    rb.syncedPosition_ = t->position();
    rb.syncedRotation_ = t->rotation();
}

// ---- stepping ----

void PhysicsWorld::SyncTransforms() {
    // Index loop: a rebuild may not reorder, but keep clear of iterator invalidation anyway.
    for (size_t i = 0; i < colliders_.size(); ++i) SyncOne(*colliders_[i], false);
    for (size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i]);
}

void PhysicsWorld::SyncForQuery() {
    if (Physics::autoSyncTransforms || syncedFrame_ != Time::frameCount) {
        SyncTransforms();
        syncedFrame_ = Time::frameCount;
    }
}

void PhysicsWorld::PhysicsStep(float dt) {
    SyncTransforms();
    for (Rigidbody* rb : bodies_) {
        if (!rb->body_ || rb->isKinematic_) {
            rb->force_ = rb->torque_ = Vector3(0);
            continue;
        }
        if (rb->force_ != Vector3(0) || rb->torque_ != Vector3(0)) {
            rb->body_->activate(true);
            rb->body_->applyCentralForce(ToBt(rb->force_));
            rb->body_->applyTorque(ToBt(rb->torque_));
            rb->force_ = rb->torque_ = Vector3(0);
        }
    }
    world_->stepSimulation(dt, 0, dt);
    for (size_t i = 0; i < bodies_.size(); ++i) WriteBack(*bodies_[i]);
    syncedFrame_ = -1;
    CollectTriggers();
    triggers_.Deliver([](Collider& receiver, Collider& other, bool enter) {
        TriggerPairs<Collider>::SendToObject(receiver, other, [enter](Component& c, Collider& o) {
            if (enter) c.OnTriggerEnter(o);
            else c.OnTriggerExit(o);
        });
    });
}

void PhysicsWorld::CollectTriggers() {
    triggers_.Begin();
    btCollisionDispatcher& d = parts_->dispatcher;
    const int n = d.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        Collider* a = ColliderOf(m->getBody0());
        Collider* b = ColliderOf(m->getBody1());
        if (!a || !b || (!a->isTrigger_ && !b->isTrigger_)) continue;
        if (a->isDestroyed() || b->isDestroyed() || a->gameObject() == b->gameObject()) continue;
        bool touching = false;
        for (int k = 0; k < m->getNumContacts() && !touching; ++k) touching = m->getContactPoint(k).getDistance() <= 0.f;
        if (touching) triggers_.Add(a, b);
    }
    triggers_.Finish();
}

// ---- queries ----

float PhysicsWorld::RayLength(const Vector3& origin, float maxDistance) const {
    if (!(maxDistance > 0.f)) return 0.f;
    btVector3 mn, mx;
    parts_->broadphase.getBroadphaseAabb(mn, mx);
    const Vector3 far = glm::max(glm::abs(origin - FromBt(mn)), glm::abs(origin - FromBt(mx)));
    // Past the far corner of everything there is nothing to hit; a finite ray keeps its precision.
    return std::min(maxDistance, glm::length(far) + 1.f);
}

void PhysicsWorld::FillHit(const btCollisionObject* obj, const Vector3& point, const Vector3& normal, float distance,
                           int triangle, RaycastHit& hit) const {
    Collider* c = ColliderOf(obj);
    hit.point = point;
    const float len = glm::length(normal);
    hit.normal = len > 0.f ? normal / len : normal;
    hit.distance = distance;
    hit.collider = c;
    hit.transform = c ? c->transform() : nullptr;
    hit.rigidbody = c ? c->attachedRigidbody() : nullptr;
    hit.triangleIndex = (c && !c->convex()) ? triangle : -1;
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers, RaycastHit* hit) {
    SyncForQuery();
    const float len = RayLength(ray.origin, maxDistance);
    if (len <= 0.f) return false;
    const btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + ray.direction * len);
    FirstHit cb(layerMask, hitTriggers);
    world_->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    if (hit) {
        const float d = cb.m_closestHitFraction * len;
        FillHit(cb.m_collisionObject, ray.GetPoint(d), FromBt(cb.normal), d, cb.triangle, *hit);
    }
    return true;
}

int PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers, bool sorted,
                             std::vector<RaycastHit>& out) {
    out.clear();
    SyncForQuery();
    const float len = RayLength(ray.origin, maxDistance);
    if (len <= 0.f) return 0;
    auto& raw = t_rawHits;
    raw.clear();
    EveryHit cb(layerMask, hitTriggers, raw);
    world_->rayTest(ToBt(ray.origin), ToBt(ray.origin + ray.direction * len), cb);
    for (const RawHit& r : raw) {
        RaycastHit h;
        const float d = r.fraction * len;
        FillHit(r.object, ray.GetPoint(d), FromBt(r.normal), d, r.triangle, h);
        out.push_back(h);
    }
    if (sorted)
        std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
            if (a.distance != b.distance) return a.distance < b.distance;
            return a.collider->GetInstanceID() < b.collider->GetInstanceID();
        });
    return int(out.size());
}

}  // namespace veka
