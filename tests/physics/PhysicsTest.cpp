/*
 * Exercises 3D physics inside the engine that HeadlessFixture provides: ray and closest-point
 * queries, colliders that move or switch off, trigger callbacks, rigidbodies and the lifetime of
 * the physics world. Expected distances are worked out from the geometry, with most boxes made by
 * the Box helper, whose unit cube has its near face half a unit before its centre. Time advances
 * through Step, StepFrames and RunFor, and tests that move an active collider by its transform let
 * a step pass before asking again. TriggerLog collects callbacks in a list owned by the test, so
 * their number and order can be compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/HeadlessFixture.h"

namespace veka {
namespace {

class PhysicsTest : public test::HeadlessFixture {
protected:
    // Creates an object with a box collider centred on pos. The default size of 1 is what the
    // distances in the tests count on: a box at z 5 is met at 4.5 by a ray along z from the
    // origin.
    BoxCollider* Box(const char* name, Vector3 pos, int layer = Layers::Default, Vector3 size = Vector3(1)) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->SetLayer(layer);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }
};

TEST_F(PhysicsTest, RaycastHitsTheNearerOfTwoBoxesAndRespectsMasks) {
    // The farther box is created first, so a query that returned the first collider it came across
    // would fail.
    auto* far = Box("far", {0, 0, 10}, Layers::Target);
    auto* near = Box("near", {0, 0, 5}, Layers::MinorTarget);
    const Ray ray({0, 0, 0}, {0, 0, 1});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, near);
    EXPECT_EQ(hit.transform, near->transform());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);

    ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::kInfinity, LayerMask::GetMask({"Target"})));
    EXPECT_EQ(hit.collider, far);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);

    // The near face is at 4.5, just beyond the limit of 4.
    EXPECT_FALSE(Physics::Raycast(ray, hit, 4.f));
    EXPECT_FALSE(Physics::Raycast(ray, hit, Physics::kInfinity, LayerMask::GetMask({"MajorTarget"})));

    // A layer change is seen by the next query.
    near->gameObject()->SetLayer(Layers::IgnoreRaycast);
    // No step runs in between: the default mask leaves out IgnoreRaycast as soon as the layer is
    // set, and the ray goes on to the far box.
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, far);
}

TEST_F(PhysicsTest, RaycastAllSortsOnRequestAndLinecastStopsAtTheEnd) {
    std::vector<BoxCollider*> boxes;
    // The depths are out of order on purpose for the test: sorted distances cannot come about from
    // the order of creation.
    for (float z : {12.f, 3.f, 8.f, 5.f}) boxes.push_back(Box("b", {0, 0, z}));
    const Ray ray({0, 0, 0}, {0, 0, 1});

    auto hits = Physics::RaycastAll(ray, Physics::kInfinity, Physics::DefaultRaycastLayers, true);
    ASSERT_EQ(hits.size(), 4u);
    const float expected[] = {2.5f, 4.5f, 7.5f, 11.5f};
    for (size_t i = 0; i < hits.size(); ++i) EXPECT_NEAR(hits[i].distance, expected[i], 1e-3f) << i;

    std::vector<RaycastHit> reused;
    reused.reserve(16);
    // Fills a list the caller owns and returns the number of hits. The limit of 6 keeps the boxes
    // met at 2.5 and 4.5 and drops those at 7.5 and 11.5.
    EXPECT_EQ(Physics::RaycastAll(ray, reused, 6.f), 2);

    RaycastHit hit;
    // A linecast ends at its second point: the box around z 3 begins at 2.5, so a line to 3 meets
    // it and a line to 2 does not.
    EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 3}, hit));
    EXPECT_EQ(hit.collider, boxes[1]);
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 2}));
}

TEST_F(PhysicsTest, CollidersFollowTheirTransformsAndLeaveWhenOff) {
    auto* box = Box("mover", {0, 0, 5});
    const Ray ray({3, 0, 0}, {0, 0, 1});
    EXPECT_FALSE(Physics::Raycast(ray));
    box->transform()->SetPosition({3, 0, 5});
    // Lets the collider take over the moved transform before the next ray. Switching the object
    // off and on further down is asked about without a step.
    Step();
    EXPECT_TRUE(Physics::Raycast(ray));
    box->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(ray));
    box->gameObject()->SetActive(true);
    EXPECT_TRUE(Physics::Raycast(ray));

    // Scale reaches the shape and the bounds.
    box->transform()->SetLocalScale({4, 2, 2});
    Step();
    // A unit box scaled by (4, 2, 2) has half sizes of 2, 1 and 1, while its centre stays at x 3.
    const Bounds b = box->bounds();
    EXPECT_NEAR(b.extents.x, 2.f, 1e-4f);
    EXPECT_NEAR(b.extents.y, 1.f, 1e-4f);
    EXPECT_NEAR(b.center.x, 3.f, 1e-4f);
    Destroy(box->gameObject());
    EXPECT_FALSE(Physics::Raycast(ray));  // destroyed objects are not hit, even before the end of the frame
}

TEST_F(PhysicsTest, ShapesAnswerRaysAndClosestPoints) {
    GameObject* s = GameObject::Create("sphere");
    s->transform()->SetPosition({0, 0, 10});
    auto* sphere = s->AddComponent<SphereCollider>();
    sphere->SetRadius(2.f);
    GameObject* c = GameObject::Create("capsule");
    c->transform()->SetPosition({5, 0, 10});
    auto* capsule = c->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    // The height includes both rounded ends: 4 gives a capsule from y -2 to 2, with the centres of
    // its ends at y -1.5 and 1.5.
    capsule->SetHeight(4.f);
    GameObject* m = GameObject::Create("plane");
    m->transform()->SetPosition({0, -3, 0});
    auto* mesh = m->AddComponent<MeshCollider>();
    // The index order makes both triangles face up, toward the ray that comes down on them from y
    // 0.
    mesh->SetMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2});

    struct Case {
        Vector3 origin, direction;
        Collider* expected;
        float distance;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 1}, sphere, 8.f},
        {{5, 1.9f, 0}, {0, 0, 1}, capsule, 9.7f},  // through the rounded end
        {{5, 0, 0}, {0, 0, 1}, capsule, 9.5f},
        {{2, 0, 0}, {0, -1, 0}, mesh, 3.f},
    };
    for (const Case& k : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Ray(k.origin, k.direction), hit)) << k.distance;
        EXPECT_EQ(hit.collider, k.expected);
        EXPECT_NEAR(hit.distance, k.distance, 2e-2f);
    }
    EXPECT_NEAR(glm::length(sphere->ClosestPoint({0, 0, 0}) - Vector3(0, 0, 8)), 0.f, 1e-4f);
    // A point inside the sphere is its own closest point and is not pushed out to the surface.
    EXPECT_EQ(sphere->ClosestPoint({0, 1, 10}), Vector3(0, 1, 10));
    EXPECT_NEAR(glm::length(capsule->ClosestPoint({5, 10, 10}) - Vector3(5, 2, 10)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::length(mesh->ClosestPoint({1, 5, 1}) - Vector3(1, -3, 1)), 0.f, 1e-4f);
}

TEST_F(PhysicsTest, PrimitiveRaysMeetTheDrawnShapeAndNotFromInside) {
    GameObject* b = GameObject::Create("box");
    b->transform()->SetPosition({0, 0, 10});
    // A turn of 45 degrees points an edge of the box at the rays, at z 10 - sqrt(2). Half a unit
    // to either side the face lies 0.5 farther back, which gives about 9.086 and a slanted normal.
    b->transform()->SetRotation(math::AngleAxis(45.f, {0, 1, 0}));
    auto* box = b->AddComponent<BoxCollider>();
    box->SetSize({2, 2, 2});
    GameObject* c = GameObject::Create("capsule");
    c->transform()->SetPosition({10, 0, 10});
    auto* capsule = c->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(3.f);
    // Lies along X: the height of 3 spans x 8.5 to 11.5, with the straight part between 9 and 11.
    // A ray from x 13 therefore travels 1.5 to the rounded end.
    capsule->SetDirection(CapsuleCollider::X);
    GameObject* s = GameObject::Create("sphere");
    s->transform()->SetPosition({-10, 0, 10});
    auto* sphere = s->AddComponent<SphereCollider>();
    // At y 0.6 the surface of the unit sphere is sqrt(1 - 0.36) = 0.8 before its centre, so the
    // ray travels 9.2.
    sphere->SetRadius(1.f);

    const float r2 = std::sqrt(2.f);
    struct Case {
        Vector3 origin, direction;
        Collider* expected;  // null: no hit
        float distance;
        Vector3 normal;
    } cases[] = {
        {{-0.5f, 0, 0}, {0, 0, 1}, box, 10.f - r2 + 0.5f, {-1 / r2, 0, -1 / r2}},  // the two faces of the turned box
        {{0.5f, 0, 0}, {0, 0, 1}, box, 10.f - r2 + 0.5f, {1 / r2, 0, -1 / r2}},
        {{10.5f, 0, 0}, {0, 0, 1}, capsule, 9.5f, {0, 0, -1}},           // the side
        {{13, 0, 10}, {-1, 0, 0}, capsule, 1.5f, {1, 0, 0}},             // the rounded end
        {{-10, 0.6f, 0}, {0, 0, 1}, sphere, 10.f - 0.8f, {0, 0.6f, -0.8f}},
        {{0, 0, 10}, {0, 0, 1}, nullptr, 0, {}},                          // from inside the box
        {{10.5f, 0, 10}, {1, 0, 0}, nullptr, 0, {}},                      // from inside the capsule
        {{-10, 0, 10}, {0, 1, 0}, nullptr, 0, {}},                        // from inside the sphere
    };
    for (const Case& k : cases) {
        const Ray ray(k.origin, k.direction);
        RaycastHit hit;
        const bool struck = Physics::Raycast(ray, hit, 50.f);
        // Compares hit with no hit first, since the fields of hit mean nothing for the rays that
        // start inside a shape.
        ASSERT_EQ(struck, k.expected != nullptr) << k.origin.x << " " << k.origin.z;
        if (!struck) continue;
        EXPECT_EQ(hit.collider, k.expected);
        EXPECT_NEAR(hit.distance, k.distance, 1e-4f);
        EXPECT_NEAR(glm::length(hit.normal - k.normal), 0.f, 1e-4f);
        RaycastHit alone;
        // The collider's own ray test has to agree with the query through the world, so both ways
        // of asking are held to the same distance.
        ASSERT_TRUE(k.expected->Raycast(ray, alone, 50.f));
        EXPECT_NEAR(alone.distance, hit.distance, 1e-5f);
    }
}

TEST_F(PhysicsTest, AColliderTurnedOffAndOnComesBackAsItWasOrAsItWasChangedMeanwhile) {
    auto* box = Box("box", {0, 0, 5});
    const Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;
    box->SetEnabled(false);
    // Moved while off and asked about right after it is switched on, with no step between: the
    // front face must be at 6 - 0.5 = 5.5 and not where it was before.
    box->transform()->SetPosition({0, 0, 6});
    box->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(ray));
    box->SetSize({1, 1, 3});  // changed while off
    box->gameObject()->transform()->SetLocalScale({1, 1, 2});
    box->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    // Depth 3 scaled by 2 makes 6, so the front face is 3 before the centre at z 6.
    EXPECT_NEAR(hit.distance, 3.f, 1e-4f);
}

// Records trigger callbacks and can destroy the object that entered. The log must be set before
// the next step, as the callbacks use it without a check.
struct TriggerLog : Component {
    std::vector<std::string>* log = nullptr;
    bool destroyOtherOnEnter = false;
    // Declares interest in trigger events. As a later test shows, an overlap without a listener is
    // not tracked as a pair.
    bool ListensToTriggers() const override { return true; }
    void OnTriggerEnter(Collider& other) override {
        log->push_back(name() + " enter " + other.name());
        if (destroyOtherOnEnter) Destroy(other.gameObject());
    }
    void OnTriggerExit(Collider& other) override { log->push_back(name() + " exit " + other.name()); }
};

TEST_F(PhysicsTest, TriggersFireOnceOnEnterAndOnceOnExit) {
    std::vector<std::string> log;
    auto* zone = Box("zone", {0, 0, 0}, Layers::Default, Vector3(2));
    zone->SetTrigger(true);
    zone->gameObject()->AddComponent<TriggerLog>()->log = &log;
    // The dart is 0.2 wide and the zone reaches from x -1 to 1, so they overlap while the dart is
    // within 1.1 of the middle.
    auto* dart = Box("dart", {-5, 0, 0}, Layers::Default, Vector3(0.2f));
    dart->gameObject()->AddComponent<TriggerLog>()->log = &log;

    for (float x = -5.f; x <= 5.f; x += 0.25f) {
        dart->transform()->SetPosition({x, 0, 0});
        // Two frames per position give an overlap that merely continues the chance to fire again;
        // the log below allows one enter and one exit for each receiver.
        StepFrames(2);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"zone enter dart", "dart enter zone", "zone exit dart",
                                             "dart exit zone"}));
}

TEST_F(PhysicsTest, ATriggerPairNobodyListensToIsLeftAloneUntilSomeoneDoes) {
    std::vector<std::string> log;
    auto* zone = Box("zone", {0, 0, 0}, Layers::Default, Vector3(2));
    zone->SetTrigger(true);
    Box("post", {0.5f, 0, 0}, Layers::Default, Vector3(0.5f));
    StepFrames(5);
    // The post lies wholly inside the zone, so a count of 0 comes from the lack of a listener and
    // not from a lack of overlap.
    EXPECT_EQ(PhysicsWorld::Get().triggerPairCount(), 0u);
    // A listener that comes later hears the overlap at the next step.
    zone->gameObject()->AddComponent<TriggerLog>()->log = &log;
    StepFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"zone enter post"}));
    EXPECT_EQ(PhysicsWorld::Get().triggerPairCount(), 1u);
}

TEST_F(PhysicsTest, ATriggerCallbackThatDestroysObjectsDoesNotBreakTheStep) {
    std::vector<std::string> log;
    auto* zone = Box("zone", {0, 0, 0}, Layers::Default, Vector3(4));
    zone->SetTrigger(true);
    auto* relay = zone->gameObject()->AddComponent<TriggerLog>();
    relay->log = &log;
    relay->destroyOtherOnEnter = true;
    zone->gameObject()->AddComponent<TriggerLog>()->log = &log;  // second receiver: skipped, its peer is gone
    for (int i = 0; i < 3; ++i) Box("dart", {float(i) * 0.5f, 0, 0}, Layers::Default, Vector3(0.2f));
    StepFrames(10);
    // Three darts give three lines: the first receiver logs and destroys the dart, the second is
    // passed over, and no exit follows for a destroyed dart.
    EXPECT_EQ(log.size(), 3u);
    for (const auto& line : log) EXPECT_EQ(line, "zone enter dart");
    EXPECT_EQ(PhysicsWorld::Get().triggerPairCount(), 0u);
    // The first dart stood on this ray. Triggers are ignored here, so the zone does not count and
    // a hit would mean that a destroyed dart is still in the world.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -10}, {0, 0, 1}), 100.f, Physics::AllLayers,
                                  QueryTriggerInteraction::Ignore));
}

TEST_F(PhysicsTest, RigidbodyFallsSleepsWakesAndSpinsFromRelativeTorque) {
    GameObject* go = GameObject::Create("crate");
    go->transform()->SetPosition({0, 10, 0});
    go->AddComponent<BoxCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    EXPECT_EQ(rb->shapeCollider(), go->GetComponent<BoxCollider>());
    RunFor(1.f);
    EXPECT_LT(go->transform()->position().y, 6.f);
    EXPECT_LT(rb->velocity().y, -8.f);
    EXPECT_TRUE(Physics::Raycast(Ray({0, 20, 0}, {0, -1, 0})));  // the body's collider is where it fell to

    // The speed is cleared before the body is put to sleep, so that after waking it starts to fall
    // again from rest.
    rb->SetVelocity(Vector3(0));
    rb->Sleep();
    const float y = go->transform()->position().y;
    RunFor(0.5f);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_FLOAT_EQ(go->transform()->position().y, y);
    rb->WakeUp();
    RunFor(0.2f);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_LT(go->transform()->position().y, y);

    // Without gravity or leftover speed, the torque is what sets the body in motion.
    Physics::SetGravity(Vector3(0));
    rb->SetVelocity(Vector3(0));
    go->transform()->SetRotation(math::Euler(0, 90, 0));
    rb->AddRelativeTorque({0, 0, 100});  // local Z is world X here
    RunFor(0.1f);
    const Vector3 w = rb->angularVelocity();
    EXPECT_GT(w.x, 1.f);
    EXPECT_NEAR(w.y, 0.f, 1e-3f);
    const Vector3 before = w;
    RunFor(0.2f);  // a continuous force lasts one step: the spin no longer grows
    // The band of 5 percent leaves room for slight damping. A torque still at work for these 0.2
    // seconds would raise the spin far beyond it.
    EXPECT_NEAR(rb->angularVelocity().x, before.x, 0.05f * before.x);
}

TEST_F(PhysicsTest, KinematicBodyMovesToItsTarget) {
    GameObject* go = GameObject::Create("platform");
    go->AddComponent<BoxCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    // Sets a target that the next physics step carries out, which is why the position is read
    // after Step. The body must arrive exactly and in one step.
    rb->MovePosition({2, 0, 0});
    Step(0.03f);
    EXPECT_EQ(go->transform()->position(), Vector3(2, 0, 0));
    RunFor(0.5f);
    EXPECT_EQ(go->transform()->position(), Vector3(2, 0, 0));  // no gravity on a kinematic body
    EXPECT_TRUE(Physics::Raycast(Ray({2, 5, 0}, {0, -1, 0})));
}

TEST_F(PhysicsTest, EachEngineHasItsOwnWorld) {
    Box("a", {0, 0, 5});
    EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 1u);
    // Reset first, because a plain assignment would build the new engine while the old one still
    // existed.
    engine.reset();  // the old engine goes with its world
    engine = std::make_unique<Engine>();
    // Find reports a world without making one, so a new engine has none yet. The query that
    // follows must cope with that and report no hit.
    EXPECT_EQ(PhysicsWorld::Find(), nullptr);
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1})));
}

}  // namespace
}  // namespace veka
