/*
 * Runs 2D physics for an engine by mirroring its colliders and rigid bodies into a Box2D world.
 * Components register through Add; fixtures then sit on the object's rigid body, or on a static
 * body of the collider's own when there is none. Each step pushes changed transforms in, steps
 * Box2D, writes awake bodies back to their transforms, then gathers trigger overlaps and delivers
 * their events. The synced pose stored on each component is how a transform moved by game code is
 * told from one moved by the step. Point and ray queries sync first and find colliders through the
 * fixture's user data.
 */
#include "platform/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/CompositeCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/internal/ShapeList2D.h"

namespace veka {

namespace {
// One cache serves the whole process, so a hit counts only if its engine_ is the current engine;
// Find checks that on every call.
PhysicsWorld2D* g_cached = nullptr;

// Relies on CreateFixtures having stored the collider's address as user data. Fixtures must
// therefore be destroyed before their collider goes away.
Collider2D* Owner(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Turns the X axis by the rotation and measures where it points in the XY plane, in radians from
// -pi to pi. A quarter turn about Z sends (1,0,0) to (0,1,0), and atan2(1, 0) gives pi/2. Tilt
// about X or Y is not kept, so callers that write a rotation back must preserve it themselves.
float AngleOf(const Quaternion& q) {
    const Vector3 r = q * Vector3(1, 0, 0);
    return std::atan2(r.y, r.x);
}

void Pose2D(const Transform* t, Vector2& pos, float& angle, Vector2& scale) {
    const Vector3 p = t->position();
    pos = {p.x, p.y};
    angle = AngleOf(t->rotation());
    const Vector3 s = t->lossyScale();
    scale = {s.x, s.y};
}

// The null and destroyed tests come first because the layer test reads the game object. Triggers
// pass only when the caller asks for them.
bool Accepts(const Collider2D* c, int mask, bool triggers) {
    return c && !c->isDestroyed() && LayerMask(mask).Contains(c->gameObject()->layer()) && (triggers || !c->isTrigger());
}

// Depth and id are copied at query time so that sorting needs no further calls into the collider.
struct Found {
    float z;
    uint64_t id;
    Collider2D* collider;
};
// Reused by the point queries on each thread, so its contents last only until the next point query
// on that thread.
thread_local std::vector<Found> t_found;

struct PointQuery : b2QueryCallback {
    b2Vec2 p;
    int mask;
    bool triggers;
    float minDepth, maxDepth;
    std::vector<Found>& found;
    PointQuery(b2Vec2 point, int m, bool t, float mn, float mx, std::vector<Found>& out)
        : p(point), mask(m), triggers(t), minDepth(mn), maxDepth(mx), found(out) {}
    // Box2D proposes fixtures by bounding box alone, so TestPoint makes the real decision.
    // Returning true keeps the query going, which is needed to gather every match.
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = Owner(f);
        if (!Accepts(c, mask, triggers) || !f->TestPoint(p)) return true;
        // A collider may own several fixtures, and a point on a shared edge can lie in two of
        // them; it is still listed once.
        for (const Found& x : found)
            if (x.collider == c) return true;
        const float z = c->transform()->position().z;
        // Both depth limits are inclusive: a collider at exactly minDepth or maxDepth is kept.
        if (z < minDepth || z > maxDepth) return true;
        found.push_back({z, c->GetInstanceID(), c});
        return true;
    }
};

struct RayQuery : b2RayCastCallback {
    int mask;
    bool triggers;
    b2Fixture* fixture = nullptr;
    float fraction = 1.f;
    RayQuery(int m, bool t) : mask(m), triggers(t) {}
    // The return value steers Box2D: -1 ignores the fixture and continues, while a fraction cuts
    // the ray to that length. Fixtures can arrive in any order, but after a hit at 0.6 only nearer
    // ones are reported, so the last one stored is the nearest.
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float frac) override {
        if (!Accepts(Owner(f), mask, triggers)) return -1.f;
        fixture = f;
        fraction = frac;
        return frac;
    }
};

struct OverlapQuery : b2QueryCallback {
    Collider2D* self;
    const b2Fixture* fixture;
    TriggerPairs<Collider2D>& pairs;
    OverlapQuery(Collider2D* c, const b2Fixture* f, TriggerPairs<Collider2D>& p) : self(c), fixture(f), pairs(p) {}
    bool ReportFixture(b2Fixture* g) override {
        Collider2D* other = Owner(g);
        // Colliders on the same game object never form a pair, so a trigger does not react to its
        // own object's other colliders.
        if (!other || other == self || other->isDestroyed() || other->gameObject() == self->gameObject()) return true;
        if (b2TestOverlap(fixture->GetShape(), 0, g->GetShape(), 0, fixture->GetBody()->GetTransform(),
                          g->GetBody()->GetTransform()))
            pairs.Add(self, other);
        return true;
    }
};
}  // namespace

PhysicsWorld2D::PhysicsWorld2D()
    : world_(std::make_unique<b2World>(b2Vec2(0.f, -9.81f))),
      colliders_(&Collider2D::world_, &Collider2D::index_, 512),
      bodies_(&Rigidbody2D::world_, &Rigidbody2D::index_, 128),
      scratch_(std::make_unique<ShapeList2D>()) {
    // Without a current engine this stays null, and Find or Get fills it in once the world is
    // reached through an engine.
    engine_ = Engine::HasCurrent() ? &Engine::Current() : nullptr;
    t_found.reserve(64);
}

// Both registries are emptied here, while world_ still exists, because Remove destroys bodies and
// fixtures in it. Removing a rigid body may give its colliders static bodies of their own, which
// the second loop then destroys.
PhysicsWorld2D::~PhysicsWorld2D() {
    while (!bodies_.empty()) Remove(*bodies_.back());
    while (!colliders_.empty()) Remove(*colliders_.back());
    if (g_cached == this) g_cached = nullptr;
}

PhysicsWorld2D* PhysicsWorld2D::Find() {
    if (!Engine::HasCurrent()) return nullptr;
    Engine& e = Engine::Current();
    // Comparing engines keeps a world cached for one engine from being returned after another
    // becomes current.
    if (g_cached && g_cached->engine_ == &e) return g_cached;
    PhysicsWorld2D* w = e.GetSystem<PhysicsWorld2D>();
    if (w) {
        w->engine_ = &e;
        g_cached = w;
    }
    return w;
}

PhysicsWorld2D& PhysicsWorld2D::Get() {
    if (PhysicsWorld2D* w = Find()) return *w;
    Engine& e = Engine::Current();
    PhysicsWorld2D* w = e.AddSystem(std::make_unique<PhysicsWorld2D>());
    w->engine_ = &e;
    g_cached = w;
    return *w;
}

Vector2 PhysicsWorld2D::gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld2D::SetGravity(const Vector2& g) {
    world_->SetGravity(b2Vec2(g.x, g.y));
    // Box2D does not apply gravity to sleeping bodies, so a resting body would ignore the new
    // value until something woke it.
    for (Rigidbody2D* rb : bodies_)
        if (rb->body_) rb->body_->SetAwake(true);
}

// ---- colliders ----

void PhysicsWorld2D::Add(Collider2D& c) {
    // CreateFixtures builds nothing for a collider whose composite is already in this world. The
    // composite is rebuilt afterwards to take the new shape in.
    if (!colliders_.Add(c, this)) return;
    CreateFixtures(c);
    if (c.usedByComposite_)
        if (auto* comp = c.GetComponent<CompositeCollider2D>(); comp && comp->world_ == this) Rebuild(*comp);
}

void PhysicsWorld2D::Remove(Collider2D& c) {
    if (c.world_ != this) return;
    DestroyFixtures(c);
    // The collider leaves the registry before any rebuild below, because CreateFixtures looks at
    // world_ to decide whether a composite still carries a part.
    colliders_.Remove(c, this);
    GameObject* go = c.gameObject();
    if (dynamic_cast<CompositeCollider2D*>(&c)) {
        // Its parts stand alone again.
        go->ForEachComponent<Collider2D>([&](Collider2D* part) {
            if (part != &c && part->usedByComposite_ && part->world_ == this) Rebuild(*part);
        });
    } else if (c.usedByComposite_) {
        if (auto* comp = go->GetComponent<CompositeCollider2D>(); comp && comp->world_ == this) Rebuild(*comp);
    }
}

void PhysicsWorld2D::Rebuild(Collider2D& c) {
    if (c.world_ != this) return;
    DestroyFixtures(c);
    CreateFixtures(c);
}

void PhysicsWorld2D::CreateFixtures(Collider2D& c) {
    Vector2 pos, scale;
    float angle;
    Pose2D(c.transform(), pos, angle, scale);
    // Stored before the early return below, so that a part carried by a composite also has a
    // current synced scale. Otherwise SyncOne would see a scale change and rebuild it on every
    // sync.
    c.syncedPosition_ = pos;
    c.syncedAngle_ = angle;
    c.syncedScale_ = scale;
    auto* asComposite = dynamic_cast<CompositeCollider2D*>(&c);
    if (!asComposite && c.usedByComposite_) {
        auto* comp = c.GetComponent<CompositeCollider2D>();
        if (comp && comp->world_ == this) return;  // the composite carries this shape
    }
    if (asComposite) {
        // Parts that were added before the composite may have fixtures of their own; these go
        // first, or the same area would be covered twice.
        c.gameObject()->ForEachComponent<Collider2D>([&](Collider2D* part) {
            if (part != &c && part->usedByComposite_ && part->world_ == this && !part->fixtures_.empty())
                DestroyFixtures(*part);
        });
    }
    // The scratch list can be reused for the next collider because Box2D copies each shape in
    // CreateFixture. The scale goes into the shapes, as a Box2D body has only a position and an
    // angle.
    ShapeList2D& shapes = *scratch_;
    shapes.Clear();
    c.BuildShapes(shapes, scale);

    b2Body* body = nullptr;
    Rigidbody2D* rb = c.GetComponent<Rigidbody2D>();
    // Both tests matter: Remove(Rigidbody2D&) clears body_ and then calls this method, and the
    // collider must then fall through to a static body.
    if (rb && rb->world_ == this && rb->body_) {
        body = rb->body_;
        c.body_ = rb;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(pos.x, pos.y);
        def.angle = angle;
        c.ownBody_ = world_->CreateBody(&def);
        body = c.ownBody_;
    }
    b2FixtureDef fd;
    fd.isSensor = c.isTrigger_;
    fd.density = 1.f;
    fd.friction = 0.4f;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    for (const b2PolygonShape& s : shapes.polygons) {
        fd.shape = &s;
        c.fixtures_.push_back(body->CreateFixture(&fd));
    }
    for (const b2CircleShape& s : shapes.circles) {
        fd.shape = &s;
        c.fixtures_.push_back(body->CreateFixture(&fd));
    }
    // Runs after the last fixture, since CreateFixture recomputes the body's mass from density
    // each time.
    if (c.body_) c.body_->ApplyMass();
}

// Clears every link made by CreateFixtures: the fixtures, the static body if there is one, and the
// rigid body, whose mass is then applied again. Calling it on a collider without fixtures does
// nothing.
void PhysicsWorld2D::DestroyFixtures(Collider2D& c) {
    for (b2Fixture* f : c.fixtures_) f->GetBody()->DestroyFixture(f);
    c.fixtures_.clear();
    if (c.ownBody_) {
        world_->DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    }
    if (Rigidbody2D* rb = c.body_) {
        c.body_ = nullptr;
        rb->ApplyMass();
    }
}

void PhysicsWorld2D::SyncOne(Collider2D& c) {
    if (c.world_ != this) return;
    Vector2 pos, scale;
    float angle;
    Pose2D(c.transform(), pos, angle, scale);
    // Scale is part of the fixture geometry, so a change means building new shapes; moving or
    // turning needs only SetTransform.
    if (scale != c.syncedScale_) {
        Rebuild(c);
        return;
    }
    // Without a body of its own, the collider rides on a rigid body, which SyncBody moves, or is
    // carried by a composite.
    if (!c.ownBody_ || (pos == c.syncedPosition_ && angle == c.syncedAngle_)) return;
    c.syncedPosition_ = pos;
    c.syncedAngle_ = angle;
    c.ownBody_->SetTransform(b2Vec2(pos.x, pos.y), angle);
}

// ---- bodies ----

void PhysicsWorld2D::Add(Rigidbody2D& rb) {
    if (!bodies_.Add(rb, this)) return;
    Vector2 pos, scale;
    float angle;
    Pose2D(rb.transform(), pos, angle, scale);
    b2BodyDef def;
    def.type = rb.type_ == RigidbodyType2D::Dynamic     ? b2_dynamicBody
               : rb.type_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                        : b2_staticBody;
    def.position.Set(pos.x, pos.y);
    def.angle = angle;
    def.gravityScale = rb.gravityScale_;
    def.linearVelocity.Set(rb.velocity_.x, rb.velocity_.y);
    // The component keeps degrees per second and Box2D uses radians, so 180 becomes about 3.14.
    // Remove converts back.
    def.angularVelocity = rb.angularVelocity_ * math::kDeg2Rad;
    def.awake = !rb.sleeping_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = world_->CreateBody(&def);
    rb.syncedPosition_ = pos;
    rb.syncedAngle_ = angle;
    // Colliders registered earlier stand on static bodies; rebuilding moves them onto this one.
    // body_ must be set by now, or CreateFixtures would choose a static body again.
    for (Collider2D* c : rb.gameObject()->GetComponents<Collider2D>())
        if (c->world_ == this) Rebuild(*c);
    rb.ApplyMass();
}

void PhysicsWorld2D::Remove(Rigidbody2D& rb) {
    if (rb.world_ != this) return;
    b2Body* body = rb.body_;
    // Motion and sleep state are saved while the body exists, so that adding the component again
    // resumes from them.
    const b2Vec2 v = body->GetLinearVelocity();
    rb.velocity_ = {v.x, v.y};
    rb.angularVelocity_ = body->GetAngularVelocity() * math::kRad2Deg;
    rb.sleeping_ = !body->IsAwake();
    // The riders are found in the world's own list: while an object is torn down its components are no longer
    // listed on it, and a rider missed here would keep fixtures the body's destruction frees.
    std::vector<Collider2D*> riders;
    for (Collider2D* c : colliders_)
        if (c->body_ == &rb) riders.push_back(c);
    // Must come before DestroyBody, which frees the fixtures these colliders still point to.
    for (Collider2D* c : riders) DestroyFixtures(*c);
    world_->DestroyBody(body);
    rb.body_ = nullptr;
    bodies_.Remove(rb, this);
    // A collider that stays stands on a static body of its own; one going away with its object gets none.
    for (Collider2D* c : riders)
        if (c->world_ == this && !c->isDestroyed() && !c->gameObject()->isDestroyed()) CreateFixtures(*c);
}

// Changes the existing body in place, so the colliders riding on it keep their fixtures.
void PhysicsWorld2D::BodyChanged(Rigidbody2D& rb) {
    if (rb.world_ != this || !rb.body_) return;
    rb.body_->SetType(rb.type_ == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                      : rb.type_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                               : b2_staticBody);
    rb.body_->SetGravityScale(rb.gravityScale_);
    rb.ApplyMass();
}

void PhysicsWorld2D::SyncBody(Rigidbody2D& rb) {
    if (!rb.body_) return;
    Vector2 pos, scale;
    float angle;
    Pose2D(rb.transform(), pos, angle, scale);
    // The step stores the pose it wrote, so a difference here means something else moved the
    // transform.
    if (pos == rb.syncedPosition_ && angle == rb.syncedAngle_) return;
    rb.syncedPosition_ = pos;
    rb.syncedAngle_ = angle;
    rb.body_->SetTransform(b2Vec2(pos.x, pos.y), angle);
    // SetTransform does not wake a body, so one moved into mid-air while asleep would hang there.
    rb.body_->SetAwake(true);
}

// ---- stepping ----

void PhysicsWorld2D::SyncTransforms() {
    for (size_t i = 0; i < colliders_.size(); ++i) SyncOne(*colliders_[i]);
    for (size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i]);
}

void PhysicsWorld2D::SyncForQuery() {
    // With autoSyncTransforms off, a transform moved after the frame's first query is not seen by
    // later queries until the next frame or physics step.
    if (Physics2D::autoSyncTransforms || syncedFrame_ != Time::frameCount) {
        SyncTransforms();
        syncedFrame_ = Time::frameCount;
    }
}

void PhysicsWorld2D::PhysicsStep(float dt) {
    SyncTransforms();
    lastStep_ = dt;
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->body_ || (!rb->hasMove_ && !rb->hasMoveRotation_)) continue;
        b2Body* b = rb->body_;
        const b2Vec2 v = b->GetLinearVelocity();
        // A requested move borrows the body's velocity for one step, so its own is kept here and
        // restored afterwards.
        rb->savedVelocity_ = {v.x, v.y};
        rb->savedAngular_ = b->GetAngularVelocity();
        const b2Vec2 p = b->GetPosition();
        // Picks the velocity that covers the gap in one step: 1 unit with dt 0.02 gives 50 units
        // per second. Moving by velocity lets the body push others on the way, which a jump would
        // not. A zero dt skips the division, and the pose is set after the step.
        if (rb->hasMove_ && dt > 0.f) b->SetLinearVelocity(b2Vec2((rb->movePosition_.x - p.x) / dt, (rb->movePosition_.y - p.y) / dt));
        if (rb->hasMoveRotation_ && dt > 0.f)
            b->SetAngularVelocity((rb->moveRotation_ * math::kDeg2Rad - b->GetAngle()) / dt);
        b->SetAwake(true);
        rb->moving_ = true;
    }
    // The step runs 8 velocity and 3 position iterations.
    world_->Step(dt, 8, 3);
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        // Static bodies are not moved by the step, and sleeping ones have not changed, so their
        // transforms are left alone.
        if (!b || b->GetType() == b2_staticBody) continue;
        if (rb->moving_) {
            // Land exactly on the requested pose, then carry on with the body's own velocity.
            const b2Vec2 target = rb->hasMove_ ? b2Vec2(rb->movePosition_.x, rb->movePosition_.y) : b->GetPosition();
            const float angle = rb->hasMoveRotation_ ? rb->moveRotation_ * math::kDeg2Rad : b->GetAngle();
            b->SetTransform(target, angle);
            b->SetLinearVelocity(b2Vec2(rb->savedVelocity_.x, rb->savedVelocity_.y));
            b->SetAngularVelocity(rb->savedAngular_);
            rb->moving_ = rb->hasMove_ = rb->hasMoveRotation_ = false;
        } else if (!b->IsAwake()) {
            continue;
        }
        Transform* t = rb->transform();
        const b2Vec2 p = b->GetPosition();
        const float z = t->position().z;
        // Only the change in angle is applied, about world Z, so any tilt about X or Y survives.
        // Box2D's angle is not wrapped while syncedAngle_ is: with the body at 3.25 and a synced
        // -3.08, turn is about 6.33, a full circle plus 0.05, which is the same rotation as 0.05.
        const float turn = b->GetAngle() - rb->syncedAngle_;
        t->SetPositionAndRotation(Vector3(p.x, p.y, z),
                                  glm::angleAxis(turn, Vector3(0, 0, 1)) * t->rotation());
        Vector2 pos, scale;
        float angle;
        // The pose is read back from the transform rather than taken from the body, so that
        // SyncBody compares values that went through the same rounding. Otherwise it could take
        // the step's own write for an outside move.
        Pose2D(t, pos, angle, scale);
        rb->syncedPosition_ = pos;
        rb->syncedAngle_ = angle;
    }
    CollectTriggers();
    // The step synced every collider: a query later in this frame needs no sync of its own, unless trigger
    // callbacks (game code) may move things.
    if (triggers_.eventCount() > 0) syncedFrame_ = -1;
    triggers_.Deliver([](Collider2D& receiver, Collider2D& other, bool enter) {
        TriggerPairs<Collider2D>::SendToObject(receiver, other, [enter](Component& c, Collider2D& o) {
            if (enter) c.OnTriggerEnter2D(o);
            else c.OnTriggerExit2D(o);
        });
    });
}

// Tests overlaps directly instead of using Box2D contacts, which are not made between two bodies
// when neither is dynamic. A static trigger therefore also notices static and kinematic colliders.
void PhysicsWorld2D::CollectTriggers() {
    triggers_.Begin();
    for (Collider2D* c : colliders_) {
        if (!c->isTrigger_ || c->isDestroyed()) continue;
        for (const b2Fixture* f : c->fixtures_) {
            b2AABB box;
            // Child index 0 is enough, as the polygon and circle shapes made by CreateFixtures
            // have a single child.
            f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
            OverlapQuery q(c, f, triggers_);
            world_->QueryAABB(&q, box);
        }
    }
    triggers_.Finish();
}

// ---- queries ----

namespace {
/// The colliders containing `point`, in the reused scratch list.
std::vector<Found>& CollidersAt(b2World& world, const Vector2& point, int layerMask, bool hitTriggers, float minDepth,
                                float maxDepth) {
    auto& found = t_found;
    found.clear();
    const b2Vec2 p(point.x, point.y);
    PointQuery q(p, layerMask, hitTriggers, minDepth, maxDepth, found);
    b2AABB box;
    // The tiny box only selects candidates; PointQuery then tests the exact point, so the margin
    // does not widen the result.
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    world.QueryAABB(&q, box);
    return found;
}
}  // namespace

int PhysicsWorld2D::OverlapPointAll(const Vector2& point, int layerMask, bool hitTriggers, float minDepth,
                                    float maxDepth, std::vector<Collider2D*>& out) {
    out.clear();
    SyncForQuery();
    auto& found = CollidersAt(*world_, point, layerMask, hitTriggers, minDepth, maxDepth);
    // Lower Z comes first and the lower id breaks ties: Z -1 with id 9 precedes Z 0 with id 3. The
    // tie-break keeps the order independent of how Box2D visits fixtures.
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return a.z != b.z ? a.z < b.z : a.id < b.id; });
    for (const Found& f : found) out.push_back(f.collider);
    return int(out.size());
}

Collider2D* PhysicsWorld2D::OverlapPoint(const Vector2& point, int layerMask, bool hitTriggers, float minDepth,
                                         float maxDepth) {
    SyncForQuery();
    auto& found = CollidersAt(*world_, point, layerMask, hitTriggers, minDepth, maxDepth);
    // Picks by the same rule as the sort in OverlapPointAll, so for the same arguments it gives
    // that list's first entry without sorting.
    const Found* best = nullptr;
    for (const Found& f : found)
        if (!best || f.z < best->z || (f.z == best->z && f.id < best->id)) best = &f;
    return best ? best->collider : nullptr;
}

RaycastHit2D PhysicsWorld2D::Raycast(const Vector2& origin, const Vector2& direction, float distance, int layerMask,
                                     bool hitTriggers) {
    RaycastHit2D hit;
    const float dl = glm::length(direction);
    // Written as negated comparisons so that NaN is rejected along with zero and negative values.
    // The hit is then returned as constructed.
    if (!(dl > 0.f) || !(distance > 0.f)) return hit;
    SyncForQuery();
    const Vector2 d = direction / dl;
    // Box2D needs a finite end point, so an unlimited ray is cast over 1e6 units.
    const float len = std::isfinite(distance) ? distance : 1e6f;
    const b2Vec2 p1(origin.x, origin.y);
    RayQuery q(layerMask, hitTriggers);
    world_->RayCast(&q, p1, b2Vec2(origin.x + d.x * len, origin.y + d.y * len));
    if (!q.fixture) return hit;
    // Cast again over a short segment: a long ray's fraction is too coarse for the hit point.
    const float reach = std::min(len, q.fraction * len + 1.f);
    b2RayCastInput in;
    in.p1 = p1;
    in.p2 = b2Vec2(origin.x + d.x * reach, origin.y + d.y * reach);
    in.maxFraction = 1.f;
    b2RayCastOutput out;
    float dist = q.fraction * len;
    b2Vec2 normal(0, 0);
    // If the short cast misses, the distance from the first cast stands and the normal stays zero.
    if (q.fixture->RayCast(&out, in, 0)) {
        dist = out.fraction * reach;
        normal = out.normal;
    }
    Collider2D* c = Owner(q.fixture);
    hit.point = origin + d * dist;
    hit.normal = {normal.x, normal.y};
    hit.distance = dist;
    // Relative to the distance the caller asked for; an infinite distance has no meaningful
    // fraction and reports 0.
    hit.fraction = std::isfinite(distance) ? dist / distance : 0.f;
    hit.collider = c;
    hit.transform = c->transform();
    hit.rigidbody = c->attachedRigidbody();
    return hit;
}

}  // namespace veka
