/*
 * Keeps a Bullet world in step with the engine's colliders and rigid bodies, and answers ray
 * queries against it. A collider has its own Bullet object until a rigid body borrows its shape;
 * the object is then dropped, and made again when the body lets go. A step pushes moved transforms
 * into Bullet, applies gathered forces, simulates, writes body poses back, and finally collects
 * and delivers trigger events. Queries sync transforms first if needed, then walk the broadphase
 * and test each accepted candidate exactly. The synced pose and scale stored on the components
 * decide what has to be updated.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/internal/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace veka {

using namespace bullet;

namespace {
// Broadphase groups: static colliders only meet triggers and bodies, so resting scenery costs nothing.
constexpr int kGroupStatic = 1;
// Bullet pairs two objects when each one's group is in the other's mask, so a rule has to be
// written on both sides to take effect.
constexpr int kGroupTrigger = 2;
constexpr int kGroupBody = 4;
// For bodies that have no collider: added with mask 0, they pair with nothing but still move under
// forces and gravity.
constexpr int kGroupShapeless = 8;
constexpr int kMaskStatic = kGroupTrigger | kGroupBody;
constexpr int kMaskTrigger = kGroupStatic | kGroupTrigger | kGroupBody;
constexpr int kMaskBody = kGroupStatic | kGroupTrigger | kGroupBody;

// Last world found, so that Find can skip the system lookup. It counts only while its engine is
// the current one, and the destructor clears it.
PhysicsWorld* g_cached = nullptr;

// Null for a body without a collider, because AttachBody stores its shape owner here. Callers have
// to check.
Collider* ColliderOf(const btCollisionObject* o) { return static_cast<Collider*>(o->getUserPointer()); }

/// Whether a trigger event of `c` would reach anyone: a component of its object that listens to them.
bool Heard(const Collider* c) {
    // Runs for each trigger pair in each step, and again while collecting, so its cost grows with
    // the number of components on the object.
    if (!c || c->isDestroyed()) return false;
    for (const auto& component : c->gameObject()->components())
        if (component->ListensToTriggers() && component->isActiveAndEnabled()) return true;
    return false;
}

bool Unheard(const btCollisionObject* a, const btCollisionObject* b) {
    // One trigger makes the whole pair a trigger pair. Solid pairs are not filtered here, and one
    // listener on either side is enough to keep a pair.
    const bool trigger = ((a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
    return trigger && !Heard(ColliderOf(a)) && !Heard(ColliderOf(b));
}

/// Bullet's pair test, skipped for a trigger pair nobody listens to (the deep overlap of two zones costs a
/// penetration search every step).
void TestPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // A skipped pair may still own a manifold with old contacts, which is why CollectTriggers
    // repeats this same test before reading them.
    if (Unheard(a, b)) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

bool Accepts(const Collider* c, int mask, bool hitTriggers) {
    // The null test comes first: it turns away bodies without a collider, whose placeholder sphere
    // is in the broadphase too and must not be hit.
    return c && !c->isDestroyed() && LayerMask(mask).Contains(c->gameObject()->layer()) &&
           (hitTriggers || !c->isTrigger());
}

/// World pose of a collider's shape: the object's rotation, its position moved by the scaled centre. One walk
/// up the hierarchy (syncing every collider each step is the physics' main cost in a busy scene).
void ShapePose(const Collider& c, const Vector3& center, Vector3& pos, Quaternion& rot, Vector3& scale) {
    // Starts from the local pose and applies each parent in turn: scale, then rotate, then
    // translate. For example, a local position of (1,0,0) under an unrotated parent at (5,0,0)
    // with scale 2 gives 5 + 2 * 1 = 7 on x. Scales are multiplied per axis, so skew from rotated,
    // unevenly scaled parents is not represented.
    const Transform* t = c.transform();
    pos = t->localPosition();
    rot = t->localRotation();
    scale = t->localScale();
    if (const Transform* up = t->parent()) {
        for (; up; up = up->parent()) {
            const Quaternion r = up->localRotation();
            const Vector3 k = up->localScale();
            pos = up->localPosition() + r * (k * pos);
            rot = r * rot;
            scale *= k;
        }
        // Repeated products drift away from unit length; an object without a parent skips this and
        // keeps its rotation bit for bit.
        rot = glm::normalize(rot);
    }
    if (center != Vector3(0)) pos += rot * (scale * center);
}

struct RawHit {
    const btCollisionObject* object;
    float fraction;
    btVector3 normal;
    int triangle;
};

// Scratch list for RaycastAll, kept per thread so its capacity is reused. The object pointers in
// it are valid only until the world changes, so they are turned into hits before that call
// returns.
thread_local std::vector<RawHit> t_rawHits;

// Exact ray tests of the primitive shapes, in the shape's frame over the segment a → a + d (fraction 0..1).
// Bullet's general convex cast costs several times as much (it iterates), and the throws' look-ahead is the
// hot path; the result is the drawn shape to the float's precision. A ray starting inside a shape does not
// strike it (as Bullet's own test of a box).

bool RaySphere(const btVector3& a, const btVector3& d, const btVector3& center, btScalar r, btScalar maxFraction,
               btScalar& fraction, btVector3& normal) {
    // Solves |m + t*d| = r for the smaller root, with b as half the usual linear term. With a =
    // (-5,0,0), d = (10,0,0) and r = 1: c = 24, A = 100, b = -50, disc = 100, so t = (50 - 10) /
    // 100 = 0.4, which is the point x = -1 with normal (-1,0,0).
    const btVector3 m = a - center;
    const btScalar c = m.length2() - r * r;
    // A start inside or exactly on the surface is no hit; past this point c is positive, so the
    // smaller root is the entry point.
    if (c <= 0) return false;
    const btScalar A = d.length2();
    const btScalar b = m.dot(d);
    if (b >= 0 || A <= 0) return false;  // moving away
    const btScalar disc = b * b - A * c;
    if (disc < 0) return false;
    const btScalar t = (-b - btSqrt(disc)) / A;
    if (t < 0 || t > maxFraction) return false;
    fraction = t;
    normal = (m + d * t) / r;
    return true;
}

bool RayBox(const btVector3& a, const btVector3& d, const btVector3& half, btScalar maxFraction, btScalar& fraction,
            btVector3& normal) {
    // Starting inside or on a face counts as no hit, to match the sphere and capsule tests.
    if (btFabs(a.x()) <= half.x() && btFabs(a.y()) <= half.y() && btFabs(a.z()) <= half.z()) return false;
    // Both input and output: btRayAabb takes the farthest fraction allowed and replaces it with
    // the entry fraction.
    btScalar param = maxFraction;
    btVector3 n;
    if (!btRayAabb(a, a + d, -half, half, param, n)) return false;
    fraction = param;
    normal = -n;  // btRayAabb gives the face normal along the ray
    return true;
}

bool RayCapsule(const btVector3& a, const btVector3& d, int axis, btScalar r, btScalar halfHeight, btScalar maxFraction,
                btScalar& fraction, btVector3& normal) {
    btVector3 u(0, 0, 0);
    u[axis] = 1;
    const btScalar along = a.dot(u);
    // The point of the capsule's core segment nearest the start; within r of it, the ray begins
    // inside.
    const btVector3 onAxis = u * btClamped(along, -halfHeight, halfHeight);
    if ((a - onAxis).length2() <= r * r) return false;
    bool hit = false;
    btScalar best = maxFraction;
    // The side: the infinite cylinder, kept between the two caps.
    const btVector3 ap = a - u * along, dp = d - u * d.dot(u);
    const btScalar A = dp.length2();
    // A ray parallel to the axis has no sideways part and would divide by zero; it can enter
    // through the caps alone.
    if (A > SIMD_EPSILON) {
        const btScalar b = ap.dot(dp), c = ap.length2() - r * r;
        const btScalar disc = b * b - A * c;
        if (disc >= 0 && b < 0) {
            const btScalar t = (-b - btSqrt(disc)) / A;
            const btScalar h = along + t * d.dot(u);
            // Beyond the straight part the surface belongs to a cap. With half height 1 and radius
            // 0.5, a level ray at height 1.2 fails here, and the upper sphere, centred at height
            // 1, takes the hit.
            if (t >= 0 && t <= best && btFabs(h) <= halfHeight) {
                best = t;
                normal = (ap + dp * t) / r;
                hit = true;
            }
        }
    }
    // Whole spheres are enough for the caps: from outside the capsule, a ray cannot reach a
    // sphere's inner half without first crossing the surface. Passing `best` as the limit keeps
    // the nearest of the side and cap hits.
    for (const btScalar end : {-halfHeight, halfHeight}) {
        btScalar t;
        btVector3 n;
        if (RaySphere(a, d, u * end, r, best, t, n)) {
            best = t;
            normal = n;
            hit = true;
        }
    }
    if (hit) fraction = best;
    return hit;
}

/// The ray against one object: exact for spheres, boxes and capsules, Bullet's own test for the other shapes.
bool RayObject(const btCollisionObject* obj, const btVector3& from, const btVector3& to, btScalar maxFraction,
               btScalar& fraction, btVector3& normal, int& triangle) {
    const btCollisionShape* shape = obj->getCollisionShape();
    const btTransform& xf = obj->getWorldTransform();
    const int type = shape->getShapeType();
    if (type == SPHERE_SHAPE_PROXYTYPE || type == BOX_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE) {
        const btMatrix3x3& basis = xf.getBasis();
        // Multiplying a vector by the matrix from the right applies the transpose, which for a
        // rotation is the inverse. Moving and rotating keep lengths, so the fraction found in the
        // shape's frame holds in the world unchanged.
        const btVector3 a = (from - xf.getOrigin()) * basis;  // into the shape's frame
        const btVector3 d = (to - from) * basis;
        btVector3 n;
        bool hit;
        if (type == SPHERE_SHAPE_PROXYTYPE) {
            hit = RaySphere(a, d, btVector3(0, 0, 0), static_cast<const btSphereShape*>(shape)->getRadius(), maxFraction,
                            fraction, n);
        } else if (type == BOX_SHAPE_PROXYTYPE) {
            hit = RayBox(a, d, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), maxFraction, fraction, n);
        } else {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            hit = RayCapsule(a, d, capsule->getUpAxis(), capsule->getRadius(), capsule->getHalfHeight(), maxFraction,
                             fraction, n);
        }
        if (hit) {
            // Outputs are written on a hit only, so callers must not read them after a false
            // return.
            normal = basis * n;
            triangle = -1;
        }
        return hit;
    }
    // Bullet's closest-hit callback does not keep the triangle index, so this one notes it before
    // the base class records the hit. Shapes that send no local shape info leave -1.
    struct Triangle : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        int index = -1;
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
        }
    } tri(from, to);
    tri.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    // Starting from the caller's limit makes Bullet reject anything farther than the best hit so
    // far.
    tri.m_closestHitFraction = maxFraction;
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to),
                                    const_cast<btCollisionObject*>(obj), shape, xf, tri);
    if (!tri.hasHit()) return false;
    fraction = tri.m_closestHitFraction;
    normal = tri.m_hitNormalWorld;
    triangle = tri.index;
    return true;
}
}  // namespace

struct PhysicsWorld::Parts {
    /// Pools for 512 touching pairs: the busiest level has a few dozen (Bullet's own 4096 hold 4 MiB).
    static btDefaultCollisionConstructionInfo Pools() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 512;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
        return info;
    }
    // Declaration order matters: the dispatcher and the world take pointers to members above them,
    // and destruction in reverse order takes the world down first.
    btDefaultCollisionConfiguration config{Pools()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

PhysicsWorld::PhysicsWorld()
    : parts_(std::make_unique<Parts>()),
      colliders_(&Collider::world_, &Collider::index_, 512),
      bodies_(&Rigidbody::world_, &Rigidbody::index_, 128) {
    world_ = &parts_->world;
    engine_ = Engine::HasCurrent() ? &Engine::Current() : nullptr;
    world_->setGravity(ToBt(gravity_));
    // Bullet then refreshes the boxes of active objects alone during a step. Code that moves an
    // inactive one must call updateSingleAabb, as SyncOne and SyncBody do.
    world_->setForceUpdateAllAabbs(false);
    // New pairs of a moved collider are found once per step, not at each move (a weapon moves every frame).
    parts_->broadphase.m_deferedcollide = true;
    // Trigger pairs of two unmoving colliders are wanted; silence Bullet's one-time warning about them.
    parts_->dispatcher.setDispatcherFlags(parts_->dispatcher.getDispatcherFlags() |
                                          btCollisionDispatcher::CD_STATIC_STATIC_REPORTED);
    // Replaces Bullet's own pair callback; TestPair forwards to the default one for the pairs it
    // keeps.
    parts_->dispatcher.setNearCallback(TestPair);
    t_rawHits.reserve(256);
}

// Bodies go first: removing a collider that still shapes a body would detach and attach that body
// again for nothing. Emptying both lists also clears the world pointer in each component, so none
// is left pointing at a dead world.
PhysicsWorld::~PhysicsWorld() {
    while (!bodies_.empty()) Remove(*bodies_.back());
    while (!colliders_.empty()) Remove(*colliders_.back());
    if (g_cached == this) g_cached = nullptr;
}

PhysicsWorld* PhysicsWorld::Find() {
    if (!Engine::HasCurrent()) return nullptr;
    Engine& e = Engine::Current();
    // The engine is compared as well, so a cached world of another engine is not returned once the
    // current engine changes.
    if (g_cached && g_cached->engine_ == &e) return g_cached;
    PhysicsWorld* w = e.GetSystem<PhysicsWorld>();
    if (w) {
        w->engine_ = &e;
        g_cached = w;
    }
    return w;
}

// Creates the world on first use, so it needs a current engine; Find is the variant that can
// return null.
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
    // The registry refuses a collider that is already here, so it cannot get a second Bullet
    // object.
    if (colliders_.Add(c, this)) Attach(c);
}

void PhysicsWorld::Remove(Collider& c) {
    // Unregistering first is essential: it clears the collider's world, so DetachBody does not put
    // it back as an object of its own and FindShapeFor does not pick it again.
    if (!colliders_.Remove(c, this)) return;
    Rigidbody* rb = c.body_;
    if (rb) {
        DetachBody(*rb);  // releases c, which is no longer registered
        AttachBody(*rb);  // another collider may shape the body now
    }
    Park(c);
}

void PhysicsWorld::Rebuild(Collider& c) {
    if (c.world_ != this) return;
    Rigidbody* rb = c.body_;
    // The body holds a plain pointer to the shape, so it must let go before Detach destroys that
    // shape. It is attached again at the end, with whichever collider then qualifies.
    if (rb) DetachBody(*rb);
    Detach(c);
    Attach(c);
    if (rb && !rb->body_) AttachBody(*rb);
}

void PhysicsWorld::Attach(Collider& c) {
    Vector3 pos, scale;
    Quaternion rot;
    ShapePose(c, c.center_, pos, rot, scale);
    // A parked collider of the same scale comes back with its shape and object as they were.
    if (!c.shape_ || !c.object_ || scale != c.syncedScale_) {
        // The object points at the old shape, so it goes before the shape is replaced.
        c.object_.reset();
        c.shape_ = c.BuildShape(scale);
        c.shape_->setUserPointer(&c);
    }
    c.syncedPosition_ = pos;
    c.syncedRotation_ = rot;
    c.syncedScale_ = scale;

    MakeOwnObject(c);

    Rigidbody* rb = c.GetComponent<Rigidbody>();
    // A body that has been running on its placeholder takes this collider as its shape. A body
    // that already has one keeps it, and triggers and non-convex shapes do not qualify.
    if (rb && rb->world_ == this && rb->body_ && !rb->primary_ && !c.isTrigger_ && c.convex()) {
        DetachBody(*rb);
        AttachBody(*rb);
    }
}

// Needs the shape and the synced pose to be set already. A parked object is reused; otherwise a
// new one is made.
void PhysicsWorld::MakeOwnObject(Collider& c) {
    auto obj = c.object_ ? std::move(c.object_) : std::make_unique<btCollisionObject>();
    obj->setCollisionShape(c.shape_.get());
    obj->setUserPointer(&c);
    obj->setWorldTransform(Pose(c.syncedRotation_, c.syncedPosition_));
    int group, mask;
    if (c.isTrigger_) {
        obj->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Bullet skips a pair when both objects are inactive. Static colliders are put to sleep
        // below, so the trigger must stay active for their overlap to be tested.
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

// Takes the object out of the world but leaves it and the shape on the collider, so that Attach
// can bring them back without building; Detach destroys both.
void PhysicsWorld::Park(Collider& c) {
    if (c.object_) world_->removeCollisionObject(c.object_.get());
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
        // Scale is built into the shape, so a change of scale needs a new shape, while a move or
        // turn needs just a new pose.
        Rebuild(c);
        return;
    }
    // Exact comparison works here, since an unmoved hierarchy gives the same numbers through the
    // same calculation.
    if (!force && pos == c.syncedPosition_ && rot == c.syncedRotation_) return;
    c.syncedPosition_ = pos;
    c.syncedRotation_ = rot;
    // Null while a body uses this collider's shape; SyncBody moves the body then, and only the
    // stored pose is updated here.
    if (c.object_) {
        c.object_->setWorldTransform(Pose(rot, pos));
        world_->updateSingleAabb(c.object_.get());
    }
}

// ---- rigid bodies ----

void PhysicsWorld::Add(Rigidbody& rb) {
    if (bodies_.Add(rb, this)) AttachBody(rb);
}

void PhysicsWorld::Remove(Rigidbody& rb) {
    if (rb.world_ != this) return;
    // Saves the velocities and sleep state into the component, so a body added again later carries
    // on from them.
    DetachBody(rb);
    bodies_.Remove(rb, this);
}

void PhysicsWorld::BodyChanged(Rigidbody& rb) {
    if (rb.world_ != this || !rb.body_) return;
    // Detaching and attaching again rebuilds the Bullet body from the current settings, with
    // motion carried over through the component's fields.
    DetachBody(rb);
    AttachBody(rb);
}

Collider* PhysicsWorld::FindShapeFor(Rigidbody& rb) const {
    // The first qualifying collider in component order wins. One that already shapes a body is
    // passed over, so a shape has at most one body.
    for (Collider* c : rb.gameObject()->GetComponents<Collider>())
        if (c->world_ == this && !c->isTrigger_ && c->convex() && !c->body_) return c;
    return nullptr;
}

void PhysicsWorld::AttachBody(Rigidbody& rb) {
    if (rb.world_ != this || rb.body_) return;
    Collider* shapeOwner = FindShapeFor(rb);
    // Bullet needs some shape even for a body without a collider; this sphere is kept for later
    // attachments.
    if (!rb.placeholder_) rb.placeholder_ = std::make_unique<btSphereShape>(0.5f);
    btCollisionShape* shape = rb.placeholder_.get();
    if (shapeOwner) {
        // The collider's own object has to leave the world, or the same shape would be there twice
        // and collide with its own body.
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
    // Pending moves are applied before the pose is read, so the new body starts at the requested
    // place.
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
    // Adding a body to the world can set the world's gravity on it, so clearing it has to come
    // afterwards.
    if (!rb.useGravity_ && !rb.isKinematic_) rb.body_->setGravity(btVector3(0, 0, 0));
    if (rb.sleeping_ && !rb.isKinematic_) rb.body_->forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::DetachBody(Rigidbody& rb) {
    if (!rb.body_) return;
    // Read before the Bullet body is destroyed; AttachBody feeds these values to the next one.
    rb.velocity_ = FromBt(rb.body_->getLinearVelocity());
    rb.angularVelocity_ = FromBt(rb.body_->getAngularVelocity());
    rb.sleeping_ = rb.body_->getActivationState() == ISLAND_SLEEPING;
    world_->removeRigidBody(rb.body_.get());
    rb.body_.reset();
    Collider* c = rb.primary_;
    rb.primary_ = nullptr;
    if (c) {
        c->body_ = nullptr;
        // False while the collider itself is being removed, in which case it must not get a new
        // object.
        if (c->world_ == this) {
            // Back to following the transform on its own.
            Vector3 pos, scale;
            Quaternion rot;
            // The scale is worked out but not stored: the shape still has the old one, so a
            // difference remains visible to SyncOne, which then rebuilds.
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
    // WriteBack stores the pose it wrote, so a difference here means that something other than the
    // simulation moved the object.
    if (p == rb.syncedPosition_ && q == rb.syncedRotation_) return;
    rb.syncedPosition_ = p;
    rb.syncedRotation_ = q;
    const Vector3 offset = rb.primary_ ? q * (rb.primary_->syncedScale_ * rb.primary_->center_) : Vector3(0);
    const btTransform xf = Pose(q, p + offset);
    rb.body_->setWorldTransform(xf);
    // A kinematic body's interpolation pose stays behind on purpose: Bullet derives its velocity
    // from the gap between that and the new pose. A dynamic body has been teleported, so both are
    // set and it is woken.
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
    // Bullet's origin is the shape's centre, not the object's. With centre (0,1,0), scale 2 and no
    // rotation the offset is (0,2,0), so a body at height 5 puts the object at height 3.
    const Vector3 offset = rb.primary_ ? q * (rb.primary_->syncedScale_ * rb.primary_->center_) : Vector3(0);
    Transform* t = rb.transform();
    t->SetPositionAndRotation(FromBt(xf.getOrigin()) - offset, q);
    // Read back instead of reusing the values just set, because going through parent transforms
    // can round them, and SyncBody compares exactly.
    rb.syncedPosition_ = t->position();
    rb.syncedRotation_ = t->rotation();
}

// ---- stepping ----

void PhysicsWorld::SyncTransforms() {
    // Index loop: a rebuild may not reorder, but keep clear of iterator invalidation anyway.
    for (size_t i = 0; i < colliders_.size(); ++i) SyncOne(*colliders_[i], false);
    // Bodies come second, because a collider whose scale changed may have been rebuilt above, and
    // SyncBody uses its synced scale for the offset.
    for (size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i]);
}

void PhysicsWorld::SyncForQuery() {
    // Without autoSyncTransforms, the first query of a frame pays for the sync and later ones see
    // the transforms as they were then.
    if (Physics::autoSyncTransforms || syncedFrame_ != Time::frameCount) {
        SyncTransforms();
        syncedFrame_ = Time::frameCount;
    }
}

void PhysicsWorld::PhysicsStep(float dt) {
    SyncTransforms();
    for (Rigidbody* rb : bodies_) {
        if (!rb->body_ || rb->isKinematic_) {
            // Forces on a body that cannot respond are dropped, so they do not pile up and strike
            // when it turns dynamic.
            rb->force_ = rb->torque_ = Vector3(0);
            continue;
        }
        if (rb->force_ != Vector3(0) || rb->torque_ != Vector3(0)) {
            // A sleeping body ignores forces, so it is woken first.
            rb->body_->activate(true);
            rb->body_->applyCentralForce(ToBt(rb->force_));
            rb->body_->applyTorque(ToBt(rb->torque_));
            rb->force_ = rb->torque_ = Vector3(0);
        }
    }
    // With zero substeps Bullet advances by exactly dt in one go, without splitting or
    // interpolating, so the caller sets the step length.
    world_->stepSimulation(dt, 0, dt);
    for (size_t i = 0; i < bodies_.size(); ++i) WriteBack(*bodies_[i]);
    CollectTriggers();
    // The step synced every collider: a query later in this frame needs no sync of its own, unless trigger
    // callbacks (game code) may move things.
    if (triggers_.eventCount() > 0) syncedFrame_ = -1;
    // Delivered last, when poses are written back and the pairs are complete, because the
    // receivers are free to change the scene.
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
        if (Unheard(m->getBody0(), m->getBody1())) continue;  // its contacts were not brought up to date
        bool touching = false;
        // Bullet also keeps contacts that are close but still apart, with a positive distance: a
        // gap of 0.01 is not touching, 0 or an overlap is.
        for (int k = 0; k < m->getNumContacts() && !touching; ++k) touching = m->getContactPoint(k).getDistance() <= 0.f;
        if (touching) triggers_.Add(a, b);
    }
    triggers_.Finish();
}

// ---- queries ----

float PhysicsWorld::RayLength(const Vector3& origin, float maxDistance) const {
    // Written as a negated test so that NaN gives 0 as well as zero and negative lengths.
    if (!(maxDistance > 0.f)) return 0.f;
    // Short rays (the weapons' look-ahead) need no clipping to the world's box.
    constexpr float kLongRay = 1000.f;
    if (maxDistance <= kLongRay) return maxDistance;
    btVector3 mn, mx;
    parts_->broadphase.getBroadphaseAabb(mn, mx);
    // Takes the larger distance to the two sides on each axis. From (30,0,0) with a world box from
    // -10 to 10, that is (40,10,10), about 42.4 long, so even an infinite ray is cut to about
    // 43.4.
    const Vector3 far = glm::max(glm::abs(origin - FromBt(mn)), glm::abs(origin - FromBt(mx)));
    // Past the far corner of everything there is nothing to hit; a finite ray keeps its precision.
    return std::min(maxDistance, glm::length(far) + 1.f);
}

void PhysicsWorld::FillHit(const btCollisionObject* obj, const Vector3& point, const Vector3& normal, float distance,
                           int triangle, RaycastHit& hit) const {
    Collider* c = ColliderOf(obj);
    hit.point = point;
    const float len = glm::length(normal);
    // A zero normal is passed on as it is, since dividing by its length would give NaN.
    hit.normal = len > 0.f ? normal / len : normal;
    hit.distance = distance;
    hit.collider = c;
    hit.transform = c ? c->transform() : nullptr;
    hit.rigidbody = c ? c->attachedRigidbody() : nullptr;
    hit.triangleIndex = (c && !c->convex()) ? triangle : -1;
}

/// One ray through the broadphase: every accepted object whose box it crosses is tested exactly, keeping the
/// nearest hit (or every hit, one per object, into `all`).
struct PhysicsWorld::RayWalk : btBroadphaseRayCallback {
    btVector3 from, to;
    int mask;
    bool triggers;
    std::vector<RawHit>* all = nullptr;
    btScalar closest = 1;
    const btCollisionObject* best = nullptr;
    btVector3 normal{0, 0, 0};
    int triangle = -1;

    RayWalk(const btVector3& a, const btVector3& b, int m, bool t) : from(a), to(b), mask(m), triggers(t) {
        btVector3 dir = b - a;
        dir.normalize();
        for (int i = 0; i < 3; ++i) {
            // Bullet's box test multiplies by these inverses; a huge number stands for the inverse
            // of zero on an axis the ray does not move along.
            m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1u : 0u;
        }
        m_lambda_max = dir.dot(b - a);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be nearer than fraction 0, so the remaining candidates need no exact test.
        if (!all && closest <= 0) return false;
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!Accepts(ColliderOf(obj), mask, triggers)) return true;
        btScalar fraction;
        btVector3 n;
        int tri = -1;
        // When collecting, each object is tested over the full segment; otherwise the best
        // fraction so far is the limit, so farther objects fail early.
        if (!RayObject(obj, from, to, all ? btScalar(1) : closest, fraction, n, tri)) return true;
        if (all) {
            all->push_back({obj, float(fraction), n, tri});
        } else if (fraction < closest || !best) {
            // The null check on `best` in the condition admits a hit at exactly fraction 1, which
            // is not below the starting value of `closest`.
            closest = fraction;
            best = obj;
            normal = n;
            triangle = tri;
        }
        return true;
    }
};

void PhysicsWorld::Walk(RayWalk& walk, const Vector3& from, const Vector3& to) {
    // A short segment (a weapon's look-ahead) meets fewer tree nodes as a box than as a ray.
    constexpr float kShortRay = 4.f;
    const Vector3 d = to - from;
    // Compares squared lengths, 16 for the limit of 4, to avoid a square root. The box may offer
    // objects the segment misses, but the exact test in `process` drops them.
    if (glm::dot(d, d) <= kShortRay * kShortRay) {
        parts_->broadphase.aabbTest(ToBt(glm::min(from, to)), ToBt(glm::max(from, to)), walk);
        return;
    }
    parts_->broadphase.rayTest(ToBt(from), ToBt(to), walk);
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers, RaycastHit* hit) {
    SyncForQuery();
    const float len = RayLength(ray.origin, maxDistance);
    if (len <= 0.f) return false;
    const Vector3 end = ray.origin + ray.direction * len;
    RayWalk walk(ToBt(ray.origin), ToBt(end), layerMask, hitTriggers);
    Walk(walk, ray.origin, end);
    if (!walk.best) return false;
    if (hit) {
        // Fractions run along the clipped segment, so they are scaled by `len` and not by the
        // caller's distance: 0.25 of 40 is 10.
        const float d = float(walk.closest) * len;
        FillHit(walk.best, ray.GetPoint(d), FromBt(walk.normal), d, walk.triangle, *hit);
    }
    return true;
}

bool PhysicsWorld::RaycastCollider(const Collider& c, const Ray& ray, float length, RaycastHit& hit) const {
    if (!c.shape_ || !(length > 0.f)) return false;
    // A throwaway object outside the world gives RayObject a shape and a pose. Nothing is synced
    // here, so the test uses the collider's last synced pose, and neither layers nor the trigger
    // flag are looked at.
    btCollisionObject temp;
    temp.setCollisionShape(c.shape_.get());
    temp.setWorldTransform(Pose(c.syncedRotation_, c.syncedPosition_));
    btScalar fraction;
    btVector3 normal;
    int triangle = -1;
    if (!RayObject(&temp, ToBt(ray.origin), ToBt(ray.GetPoint(length)), 1, fraction, normal, triangle)) return false;
    hit.distance = float(fraction) * length;
    hit.point = ray.GetPoint(hit.distance);
    const Vector3 n = FromBt(normal);
    const float nl = glm::length(n);
    hit.normal = nl > 0.f ? n / nl : n;
    hit.collider = const_cast<Collider*>(&c);
    hit.transform = c.transform();
    hit.rigidbody = c.body_;
    hit.triangleIndex = c.convex() ? -1 : triangle;
    return true;
}

int PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask, bool hitTriggers, bool sorted,
                             std::vector<RaycastHit>& out) {
    // Cleared before the early return, so a ray of no length leaves an empty vector and not the
    // previous results.
    out.clear();
    SyncForQuery();
    const float len = RayLength(ray.origin, maxDistance);
    if (len <= 0.f) return 0;
    auto& raw = t_rawHits;
    raw.clear();
    const Vector3 end = ray.origin + ray.direction * len;
    RayWalk walk(ToBt(ray.origin), ToBt(end), layerMask, hitTriggers);
    walk.all = &raw;
    Walk(walk, ray.origin, end);
    for (const RawHit& r : raw) {
        RaycastHit h;
        const float d = r.fraction * len;
        FillHit(r.object, ray.GetPoint(d), FromBt(r.normal), d, r.triangle, h);
        out.push_back(h);
    }
    if (sorted)
        std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
            // Equal distances are ordered by instance id, so the result does not depend on the
            // broadphase's visiting order. The collider is not null here, because Accepts refuses
            // objects without one.
            if (a.distance != b.distance) return a.distance < b.distance;
            return a.collider->GetInstanceID() < b.collider->GetInstanceID();
        });
    return int(out.size());
}

}  // namespace veka
