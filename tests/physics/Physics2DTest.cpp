/*
 * Plays small scenes through the 2D physics layer and checks what queries, trigger callbacks and
 * bodies report. Each test builds its own objects on the headless fixture, then asks Physics2D or
 * a collider directly. Freshly built shapes are queried at once, while moved transforms and bodies
 * are followed by a Step before the next query. Expected values come from simple geometry, often
 * from the U shape, whose notch shows whether a concave outline is treated as solid only where it
 * should be.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/CompositeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/PolygonTriangulator.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/HeadlessFixture.h"

namespace veka {
namespace {

// A "U": concave, its notch is outside the shape.
const std::vector<Vector2> kU = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};

class Physics2DTest : public test::HeadlessFixture {
protected:
    // Path points are relative to the object: kU placed at x 0.5 covers x 0.5 to 3.5.
    PolygonCollider2D* Polygon(const char* name, Vector3 pos, std::vector<std::vector<Vector2>> paths,
                               int layer = Layers::Default) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->SetLayer(layer);
        auto* poly = go->AddComponent<PolygonCollider2D>();
        poly->SetPathCount(int(paths.size()));
        for (size_t i = 0; i < paths.size(); ++i) poly->SetPath(int(i), paths[i]);
        return poly;
    }
};

TEST_F(Physics2DTest, APointInTwoOverlappingPolygonsFindsBothNearestFirst) {
    auto* back = Polygon("back", {0, 0, 5}, {kU});
    auto* front = Polygon("front", {0.5f, 0, -1}, {kU});

    // Depth decides the order: front at z -1 comes before back at z 5. For front the point is
    // (2.2, 2) in the U's own coordinates, inside the right arm that spans x 2 to 3.
    EXPECT_EQ(Physics2D::OverlapPointAll({2.7f, 2.f}), (std::vector<Collider2D*>{front, back}));
    EXPECT_EQ(Physics2D::OverlapPoint({2.7f, 2.f}), front);
    EXPECT_EQ(Physics2D::OverlapPointAll({0.2f, 2.f}), (std::vector<Collider2D*>{back}));  // left arm of the back U only
    EXPECT_TRUE(Physics2D::OverlapPointAll({1.7f, 2.f}).empty());                          // both notches
    EXPECT_EQ(Physics2D::OverlapPointAll({1.2f, 2.f}), (std::vector<Collider2D*>{front}));

    // Masks and depth limits.
    back->gameObject()->SetLayer(Layers::Target);
    EXPECT_EQ(Physics2D::OverlapPointAll({2.7f, 2.f}, LayerMask::GetMask({"Target"})),
              (std::vector<Collider2D*>{back}));
    // The last argument is a lowest depth: 0 leaves out front at z -1 and keeps back at z 5.
    EXPECT_EQ(Physics2D::OverlapPoint({2.7f, 2.f}, Physics2D::AllLayers, 0.f), back);

    // Moving a collider is seen by the next frame's queries.
    front->transform()->SetPosition({10, 0, -1});
    Step();
    EXPECT_EQ(Physics2D::OverlapPointAll({2.7f, 2.f}), (std::vector<Collider2D*>{back}));
}

TEST_F(Physics2DTest, PolygonPathsOfEveryShapeAreSolid) {
    std::vector<Vector2> circle;
    // 24 steps of 0.2618, about a twenty-fourth of a full turn each, run counter-clockwise, while
    // the reversed U runs clockwise; both windings must come out solid.
    for (int i = 0; i < 24; ++i) circle.push_back({std::cos(i * 0.2618f) * 2.f, std::sin(i * 0.2618f) * 2.f});
    std::vector<Vector2> clockwiseU(kU.rbegin(), kU.rend());
    auto* poly = Polygon("p", {0, 0, 0}, {circle, clockwiseU});
    poly->SetOffset({0, 0});
    // Replaces a path that is already set, moving the U 10 to the right and clear of the circle.
    // The cases then probe its left arm, notch, right arm and base.
    poly->SetPath(1, [] {
        std::vector<Vector2> u;
        for (Vector2 p : std::vector<Vector2>(kU.rbegin(), kU.rend())) u.push_back(p + Vector2(10, 0));
        return u;
    }());
    struct Case {
        Vector2 p;
        bool inside;
    } cases[] = {{{0, 0}, true}, {{1.9f, 0}, true}, {{0, 2.1f}, false}, {{10.5f, 2.5f}, true},
                 {{11.5f, 2.5f}, false}, {{12.5f, 2.9f}, true}, {{11.5f, 0.5f}, true}};
    for (const Case& k : cases) EXPECT_EQ(poly->OverlapPoint(k.p), k.inside) << k.p.x << "," << k.p.y;

    // Scale and rotation of the object reach the shape.
    poly->transform()->SetLocalScale({2, 2, 1});
    poly->transform()->SetRotation(math::Euler(0, 0, 90));
    Step();
    // Scaling by 2 and turning a quarter sends (x, y) to (-2y, 2x), so this is (1.95, 0) in path
    // coordinates. Without the scale it would lie beyond the circle's radius of 2.
    EXPECT_TRUE(poly->OverlapPoint({0, 3.9f}));
    EXPECT_TRUE(poly->OverlapPoint({-2.5f, 21.f}));  // (10.5, 1.25)·2 turned a quarter
}

TEST_F(Physics2DTest, TriangulationCoversTheAreaOfConcavePaths) {
    std::vector<std::array<Vector2, 3>> tris;
    PolygonTriangulator::Triangulate(kU, tris);
    float area = 0;
    // Half the absolute cross product of two edges. Every triangle counts as positive, so one
    // lying in the notch adds to the sum instead of cancelling out. The expected 7 is the 3 by 3
    // square less the 1 by 2 notch.
    for (const auto& t : tris) area += 0.5f * std::abs((t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y));
    EXPECT_EQ(tris.size(), kU.size() - 2);
    EXPECT_NEAR(area, 7.f, 1e-4f);
    EXPECT_FALSE(PolygonTriangulator::IsConvex(kU));
    tris.clear();
    PolygonTriangulator::Triangulate({{0, 0}, {1, 1}}, tris);  // damaged path: nothing, no crash
    EXPECT_TRUE(tris.empty());
}

TEST_F(Physics2DTest, RaycastDistanceAndClosestPoint) {
    GameObject* a = GameObject::Create("box");
    a->transform()->SetPosition({5, 0, 0});
    auto* box = a->AddComponent<BoxCollider2D>();
    box->SetSize({2, 2});
    GameObject* b = GameObject::Create("circle");
    b->transform()->SetPosition({0, 5, 0});
    auto* circle = b->AddComponent<CircleCollider2D>();
    circle->SetRadius(1.f);

    // The box is centred on (5, 0) with size 2, so it spans x 4 to 6 and the ray meets its left
    // face after 4. A limit of 3 therefore ends short of it.
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.distance, 4.f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 4.f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-4f);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 3.f));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 10.f, LayerMask::GetMask({"Target"})));
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 1}).collider, circle);

    const ColliderDistance2D d = Physics2D::Distance(*box, *circle);
    ASSERT_TRUE(d.isValid);
    EXPECT_FALSE(d.isOverlapped);
    // From (4, 1) to the centre (0, 5) is the root of 32, about 5.657; taking off the radius of 1
    // leaves 4.657.
    EXPECT_NEAR(d.distance, std::sqrt(4.f * 4.f + 4.f * 4.f) - 1.f, 1e-3f);  // corner (4, 1) to the rim
    EXPECT_NEAR(d.pointA.x, 4.f, 1e-3f);
    EXPECT_NEAR(d.pointA.y, 1.f, 1e-3f);

    // A point inside the shape comes back unchanged; one outside is moved to the nearest edge,
    // here (6, 0.5).
    EXPECT_EQ(box->ClosestPoint({5.5f, 0.5f}), Vector2(5.5f, 0.5f));
    const Vector2 c = box->ClosestPoint({10, 0.5f});
    EXPECT_NEAR(c.x, 6.f, 1e-4f);
    EXPECT_NEAR(c.y, 0.5f, 1e-4f);
    const Bounds bb = box->bounds();
    EXPECT_NEAR(bb.min().x, 4.f, 0.02f);
    EXPECT_NEAR(bb.max().y, 1.f, 0.02f);
}

TEST_F(Physics2DTest, CompositeReportsItselfForItsParts) {
    GameObject* go = GameObject::Create("shape");
    auto* left = go->AddComponent<BoxCollider2D>();
    left->SetOffset({-1, 0});
    left->SetUsedByComposite(true);
    // Left is marked before the composite exists and right is added after it, so parts have to be
    // gathered in both orders.
    auto* comp = go->AddComponent<CompositeCollider2D>();
    auto* right = go->AddComponent<BoxCollider2D>();
    right->SetOffset({1, 0});
    right->SetUsedByComposite(true);
    EXPECT_EQ(Physics2D::OverlapPointAll({-1, 0}), (std::vector<Collider2D*>{comp}));
    EXPECT_EQ(Physics2D::OverlapPointAll({1, 0}), (std::vector<Collider2D*>{comp}));
    EXPECT_TRUE(comp->OverlapPoint({1.2f, 0}));
    EXPECT_TRUE(left->OverlapPoint({1.2f, 0}));  // a part answers for the whole
    // (1.2, 0) belongs to the right box alone, so switching that part off takes its area out of
    // the composite. Once the composite itself is off, the left box is reported as itself.
    right->SetEnabled(false);
    EXPECT_TRUE(Physics2D::OverlapPointAll({1.2f, 0}).empty());
    comp->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPointAll({-1, 0}), (std::vector<Collider2D*>{left}));
}

// Writes the trigger callbacks it receives to a log owned by the test. The log pointer must be set
// before the first contact, since the callbacks dereference it. With destroySelf set, it destroys
// its own object from inside the enter callback.
struct Trigger2DLog : Component {
    std::vector<std::string>* log = nullptr;
    bool destroySelf = false;
    void OnTriggerEnter2D(Collider2D& other) override {
        log->push_back(name() + " enter " + other.name());
        if (destroySelf) Destroy(gameObject());
    }
    void OnTriggerExit2D(Collider2D& other) override { log->push_back(name() + " exit " + other.name()); }
};

TEST_F(Physics2DTest, TriggersFireOnEnterAndExitAfterTheStep) {
    std::vector<std::string> log;
    GameObject* zone = GameObject::Create("zone");
    auto* poly = zone->AddComponent<PolygonCollider2D>();
    poly->SetPath(0, kU);
    poly->SetTrigger(true);
    zone->AddComponent<Trigger2DLog>()->log = &log;
    GameObject* blade = GameObject::Create("blade");
    blade->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
    auto* rb = blade->AddComponent<Rigidbody2D>();
    rb->SetIsKinematic(true);
    blade->transform()->SetPosition({-2, 2, 0});
    Step();
    // Steps of 0.25 are exact in binary floating point, so x ends on exactly 5. At y 2 the blade
    // of radius 0.1 touches the left arm from x 0 to 1, is clear from 1.25 to 1.75, touches again
    // from 2 to 3 and has left by 3.25.
    for (float x = -2.f; x <= 5.f; x += 0.25f) {
        rb->MovePosition({x, 2.f});
        Step(0.02f);
    }
    EXPECT_NEAR(blade->transform()->position().x, 5.f, 1e-4f);
    // Through the left arm, across the notch, through the right arm.
    EXPECT_EQ(log, (std::vector<std::string>{"zone enter blade", "zone exit blade", "zone enter blade",
                                             "zone exit blade"}));

    // A receiver that destroys itself on enter: the step goes on, nothing more is delivered to it.
    log.clear();
    zone->GetComponent<Trigger2DLog>()->destroySelf = true;
    rb->MovePosition({0.5f, 2.f});
    StepFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"zone enter blade"}));
    StepFrames(3);
    // The pair has to go with the destroyed zone, or the world would keep an entry for a collider
    // that no longer exists.
    EXPECT_EQ(PhysicsWorld2D::Get().triggerPairCount(), 0u);
}

TEST_F(Physics2DTest, DynamicBodyFallsAndStopsWhenPutToSleep) {
    GameObject* go = GameObject::Create("fruit");
    go->transform()->SetPosition({0, 10, 3});
    go->AddComponent<CircleCollider2D>();
    auto* rb = go->AddComponent<Rigidbody2D>();
    // In degrees per second, so one second of falling turns the object by about 90.
    rb->SetAngularVelocity(90.f);
    RunFor(1.f);
    EXPECT_LT(go->transform()->position().y, 6.f);
    EXPECT_FLOAT_EQ(go->transform()->position().z, 3.f);
    EXPECT_NEAR(go->transform()->eulerAngles().z, 90.f, 3.f);
    rb->SetVelocity({0, 0});
    rb->Sleep();
    const float y = go->transform()->position().y;
    RunFor(0.5f);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_FLOAT_EQ(go->transform()->position().y, y);
    // Nothing wakes the body explicitly; the impulse has to do that by itself for y to rise.
    rb->AddForce({0, 50}, ForceMode2D::Impulse);
    RunFor(0.1f);
    EXPECT_GT(go->transform()->position().y, y);
}

// Bodies and colliders may come in either order, be switched on and off, and go with their object or with
// the whole world; each case is played out to the end (an abort inside the 2D engine fails the test run).
TEST_F(Physics2DTest, BodiesAndCollidersInAnyOrderSurviveTogglingDestructionAndTeardown) {
    for (const bool bodyFirst : {true, false}) {
        GameObject* go = GameObject::Create(bodyFirst ? "body first" : "collider first");
        Rigidbody2D* rb = nullptr;
        CircleCollider2D* edge = nullptr;
        if (bodyFirst) rb = go->AddComponent<Rigidbody2D>();
        edge = go->AddComponent<CircleCollider2D>();
        if (!bodyFirst) rb = go->AddComponent<Rigidbody2D>();
        rb->SetIsKinematic(true);
        edge->SetRadius(0.5f);
        Step();
        EXPECT_TRUE(edge->OverlapPoint({0.2f, 0.f})) << go->name();
        rb->MovePosition({3.f, 0.f});
        Step(0.02f);
        EXPECT_TRUE(edge->OverlapPoint({3.2f, 0.f})) << go->name();
        // Off and on again after the move: the collider has to return at x 3, where the body now
        // is, and not at its starting place.
        edge->SetEnabled(false);
        Step();
        EXPECT_FALSE(edge->OverlapPoint({3.2f, 0.f})) << go->name();
        edge->SetEnabled(true);
        Step();
        EXPECT_TRUE(edge->OverlapPoint({3.2f, 0.f})) << go->name();
        Destroy(go);
        Step();
    }
    // Kinematic bodies whose colliders were switched off and on, left for the world's teardown.
    for (int i = 0; i < 3; ++i) {
        GameObject* go = GameObject::Create("left");
        // Rounds 0 and 2 add the collider first, round 1 the body. Round 2 ends with its collider
        // switched off, so teardown meets both states.
        if (i % 2) go->AddComponent<Rigidbody2D>()->SetIsKinematic(true);
        auto* edge = go->AddComponent<CircleCollider2D>();
        if (i % 2 == 0) go->AddComponent<Rigidbody2D>()->SetIsKinematic(true);
        edge->SetTrigger(true);
        edge->SetEnabled(false);
        Step();
        edge->SetEnabled(true);
        Step();
        if (i == 2) edge->SetEnabled(false);
    }
    Step();
}

}  // namespace
}  // namespace veka
