/*
 * Checks targets that are cut, thrown, placed at random or aimed with, by running them in a real
 * scene with physics. The cut tests start with the static direction and slice rules, then sweep a
 * small kinematic blade through a target built by the fixture. The throw tests follow a target
 * from Throw to landing, or to the cut that stops it. A Step after construction lets components
 * start up, and later steps let colliders and timers take in what a test changed. Expected numbers
 * come from the geometry set up in each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "mission/Chronometer.h"
#include "mission/Commentary.h"
#include "mission/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/services/Localization.h"
#include "platform/services/Random.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/HeadlessFixture.h"
#include "targets/LookTarget.h"
#include "targets/RandomPositionInCollider.h"
#include "targets/TargetBonusTime.h"
#include "targets/TargetCutting.h"
#include "targets/ThrowTarget.h"

namespace veka::test {
namespace {

// A vector given by angle and length, measured anticlockwise from the x axis: At(90) is (0, 1) up
// to rounding.
Vector2 At(float degrees, float length = 1.f) {
    return {std::cos(degrees * math::kDeg2Rad) * length, std::sin(degrees * math::kDeg2Rad) * length};
}

TEST(CutDirectionTest, TwentyDegreesOfAnAxisFollowTheAxisElseTheDiagonalOfTheStroke) {
    struct Case { float degrees; Direction expected; };
    const Case cases[] = {
        {15.f, Direction::HORIZONTAL},      {-15.f, Direction::HORIZONTAL},   {170.f, Direction::HORIZONTAL},
        {30.f, Direction::RIGHTDIAGONAL},   {150.f, Direction::LEFTDIAGONAL}, {210.f, Direction::RIGHTDIAGONAL},
        {-30.f, Direction::LEFTDIAGONAL},   {75.f, Direction::VERTICAL},      {-100.f, Direction::VERTICAL},
    };
    // Starting away from the origin shows that the direction comes from the difference of the two
    // points. 170° is 10° off the x axis, so horizontal; 75° is 15° off the y axis, so vertical;
    // 30° is more than 20° from both, so diagonal. 30° and 210° are the same line drawn either way
    // and give the same answer.
    for (const Case& c : cases)
        EXPECT_EQ(TargetCutting::CutDirection({0.3f, -0.2f}, Vector2(0.3f, -0.2f) + At(c.degrees)), c.expected)
            << c.degrees << "°";
    // No stroke at all counts as horizontal rather than anything undefined.
    EXPECT_EQ(TargetCutting::CutDirection({1, 1}, {1, 1}), Direction::HORIZONTAL);
}

TEST(CutDirectionTest, SliceIndexRoundsHalvesToEvenAndClamps) {
    struct Case { float position; int expected; };
    // Four pairs of slices one unit wide: the middle is index 2.
    const Case cases[] = {{0.f, 2}, {0.4f, 2}, {0.5f, 2}, {0.6f, 3}, {1.5f, 3}, {-0.5f, 2},
                          {-0.6f, 1}, {-1.5f, 0}, {-40.f, 0}, {40.f, 3}};
    // The table fits position / width + count / 2, rounded and then clamped. 0.5 gives 2.5, which
    // rounds to the even 2; −0.5 gives 1.5, which also rounds to 2; 1.5 gives 3.5, which rounds to
    // 4 and is clamped to 3. Rounding halves upwards would turn the 0.5 case into 3.
    for (const Case& c : cases) EXPECT_EQ(TargetCutting::SliceIndex(c.position, 1.f, 4), c.expected) << c.position;
    EXPECT_EQ(TargetCutting::SliceIndex(0.f, 1.f, 1), 0);
    EXPECT_EQ(TargetCutting::SliceIndex(5.f, 0.f, 3), 1);  // a shapeless target takes the middle pair
}

class TargetBehaviourTest : public HeadlessFixture {
protected:
    // The pixels do not matter; the name is how a test tells which picture a half was given.
    std::shared_ptr<Sprite> Picture(const std::string& name) {
        auto s = Sprite::Create(std::make_shared<Texture>(2, 2));
        s->SetName(name);
        return s;
    }
    SpriteRenderer* Half(const char* name, Transform* parent, Rigidbody2D*& body) {
        GameObject* go = GameObject::Create(name, parent);
        body = go->AddComponent<Rigidbody2D>();
        // Without gravity a half moves only by the impulse of the cut, so its direction can be
        // checked. The body goes back to the caller through the reference parameter.
        body->SetGravityScale(0.f);
        return go->AddComponent<SpriteRenderer>();
    }
    /// A 2 × 2 cut target at the origin with four horizontal pairs and one vertical pair.
    TargetCutting* MakeCutTarget() {
        GameObject* go = GameObject::Create("Fish");
        auto* shape = go->AddComponent<BoxCollider2D>();
        shape->SetSize({2, 2});
        // A trigger notices the blade without either of them being pushed aside.
        shape->SetTrigger(true);
        auto* t = go->AddComponent<TargetCutting>();
        t->_collider2D = shape;
        t->mainSprite = go->AddComponent<SpriteRenderer>();
        Rigidbody2D* a = nullptr;
        Rigidbody2D* b = nullptr;
        t->firstCutSpriteRenderers = Half("First", go->transform(), a);
        t->secondCutSpriteRenderers = Half("Second", go->transform(), b);
        t->firstCutRigibody = a;
        t->secondCutRigibody = b;
        t->cutForceImpulse = 1.f;
        t->cutTorqueImpulse = 1.f;
        // Names carry the pair and the side, so h3L is the left picture of the fourth pair. No
        // diagonal pairs are added, which one of the tests relies on.
        for (int i = 0; i < 4; ++i)
            t->_horizontalSpritesCutting.push_back({Picture("h" + std::to_string(i) + "L"), Picture("h" + std::to_string(i) + "R")});
        t->_verticalSpritesCutting.push_back({Picture("vL"), Picture("vR")});
        return t;
    }
    /// A blade swept through the scene in small steps along a straight line.
    void Sweep(const Vector2& from, const Vector2& to) {
        // Made on the first sweep and kept for later ones, so a test that sweeps twice has a
        // single blade in the scene.
        if (!blade) {
            GameObject* go = GameObject::Create("Blade");
            go->AddComponent<CircleCollider2D>()->SetRadius(0.05f);
            blade = go->AddComponent<Rigidbody2D>();
            blade->SetIsKinematic(true);
        }
        // The jump to the starting point gets a step of its own, so that it is over before the
        // stroke begins.
        blade->transform()->SetPosition({from.x, from.y, 0});
        Step(0.02f);
        // Forty steps keep the blade from leaping over its target: a stroke of 6 units moves 0.15
        // a step against a target 2 units wide.
        for (int i = 1; i <= 40; ++i) {
            blade->MovePosition(glm::mix(from, to, float(i) / 40.f));
            Step(0.02f);
        }
    }
    Rigidbody2D* blade = nullptr;
};

TEST_F(TargetBehaviourTest, AStrokeCutsOncePerAppearanceIntoThePairUnderItAndTheHalvesPart) {
    TargetCutting* t = MakeCutTarget();
    int cuts = 0;
    t->onHit.AddListener([&] { ++cuts; });
    Step();
    t->Appear();
    Sweep({-3.f, 0.7f}, {3.f, 0.7f});  // left to right, a little above the middle
    EXPECT_EQ(cuts, 1);
    EXPECT_EQ(t->lastDirection(), Direction::HORIZONTAL);
    // The target reaches from y = −1 to y = 1 in four equal bands, and 0.7 lies in the top one,
    // from 0.5 to 1, which is index 3.
    EXPECT_EQ(t->lastIndex(), 3);
    EXPECT_FALSE(t->mainSprite->enabled());
    // The cut switches the collider off, and that is what keeps later strokes from counting until
    // the target is whole again.
    EXPECT_FALSE(t->_collider2D->enabled());
    ASSERT_TRUE(t->firstCutSpriteRenderers->gameObject()->activeSelf());
    EXPECT_EQ(t->firstCutSpriteRenderers->sprite->name(), "h3L");
    EXPECT_EQ(t->secondCutSpriteRenderers->sprite->name(), "h3R");
    RunFor(0.3f);
    // Left to right: the first half goes up, the second down, turning opposite ways.
    EXPECT_GT(t->firstCutSpriteRenderers->transform()->position().y, 0.2f);
    EXPECT_LT(t->secondCutSpriteRenderers->transform()->position().y, -0.2f);
    // A negative product means that the two spins have opposite signs, whichever half turns which
    // way.
    EXPECT_LT(t->firstCutRigibody->angularVelocity() * t->secondCutRigibody->angularVelocity(), 0.f);

    // The stroke back does nothing until the target has gone and come back whole.
    Sweep({3.f, 0.f}, {-3.f, 0.f});
    EXPECT_EQ(cuts, 1);
    t->Disappear();
    EXPECT_TRUE(t->mainSprite->enabled());
    EXPECT_TRUE(t->_collider2D->enabled());
    EXPECT_FALSE(t->firstCutSpriteRenderers->gameObject()->activeSelf());
    // The halves return to the target's own position and lose their speed; otherwise the next cut
    // would start them where the last one left them, still flying.
    EXPECT_EQ(t->firstCutSpriteRenderers->transform()->localPosition(), Vector3(0.f));
    EXPECT_EQ(t->firstCutRigibody->velocity(), Vector2(0.f));
    t->Appear();
    // There is just one vertical pair, so the stroke ends up in it wherever it crosses, and the
    // second half gets vR.
    Sweep({0.1f, 3.f}, {0.1f, -3.f});  // downwards through the middle
    EXPECT_EQ(cuts, 2);
    EXPECT_EQ(t->lastDirection(), Direction::VERTICAL);
    EXPECT_EQ(t->secondCutSpriteRenderers->sprite->name(), "vR");
}

TEST_F(TargetBehaviourTest, ADirectionWithoutPairsLeavesTheTargetWholeAndColliderOutsideTheMaskDoesNotCut) {
    TargetCutting* t = MakeCutTarget();
    Step();
    t->Appear();
    // Only layer 9 may cut now, and the blade was left on its default layer. The stroke passes and
    // the target stays ready.
    t->cutterMask = 1 << 9;
    Sweep({-3.f, 0.f}, {3.f, 0.f});
    EXPECT_TRUE(t->_collider2D->enabled());
    // All bits set, so every layer cuts again.
    t->cutterMask = -1;
    Sweep({-3.f, -3.f}, {3.f, 3.f});  // a diagonal: this target has no diagonal pairs
    EXPECT_FALSE(t->_collider2D->enabled());
    EXPECT_EQ(t->lastDirection(), Direction::RIGHTDIAGONAL);
    // No pair was found, hence −1. The stroke still counts and the collider goes off, but the
    // picture stays whole because there are no halves to show in its place.
    EXPECT_EQ(t->lastIndex(), -1);
    EXPECT_TRUE(t->mainSprite->enabled());
    EXPECT_FALSE(t->firstCutSpriteRenderers->gameObject()->activeSelf());
}

TEST_F(TargetBehaviourTest, AThrownTargetBecomesHittableAfterItsShareOfTheFlightAndLandsStopped) {
    GameObject* go = GameObject::Create("Thrown");
    auto* throwTarget = go->AddComponent<ThrowTarget>();
    TargetCutting* carried = MakeCutTarget();
    // The false keeps the local position, so the target sits on the thrown object and travels with
    // it.
    carried->transform()->SetParent(go->transform(), false);
    throwTarget->_targetToThrow = carried;
    throwTarget->_minScale = Vector3(0.5f);
    throwTarget->_maxScale = Vector3(1.5f);
    std::vector<Vector3> landed;
    throwTarget->onTarget.AddListener([&](Vector3 p) { landed.push_back(p); });
    Step();
    throwTarget->Throw({0, 0, 0}, {4, 0, 0});
    // Throw works out a duration of its own from the arc; it is replaced afterwards by a round 2 s
    // so that the moments below are easy to place.
    throwTarget->_durationSimulation = 2.f;
    EXPECT_FALSE(carried->_collider2D->enabled());
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 0.5f);
    // The target appears after a tenth of the flight, 0.2 s out of 2 s: not yet at 0.18 s, but
    // there at 0.22 s.
    RunFor(0.18f);
    EXPECT_FALSE(carried->IsAppear());
    RunFor(0.04f);
    EXPECT_TRUE(carried->IsAppear());
    EXPECT_TRUE(carried->_collider2D->enabled());
    RunFor(0.8f);
    // About 1.02 s have passed, just over half the flight. The scale runs from 0.5 to 1.5, so it
    // is close to 1.01 here.
    EXPECT_NEAR(go->transform()->localScale().x, 1.0f, 0.03f);
    RunFor(1.1f);
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_FALSE(throwTarget->isThrowing());
    // Landing ends the chance to hit: the collider goes off and the scale stays at its maximum.
    EXPECT_FALSE(carried->_collider2D->enabled());
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.5f);
}

TEST_F(TargetBehaviourTest, ACutEndsTheFlightWhereItIsAndAFreshCarriedTargetWaitsForItsAppearance) {
    GameObject* go = GameObject::Create("Thrown");
    auto* throwTarget = go->AddComponent<ThrowTarget>();
    TargetCutting* carried = MakeCutTarget();
    carried->transform()->SetParent(go->transform(), false);
    throwTarget->Carry(*carried);
    // Nothing below switches the object on again, so Throw has to do it.
    go->SetActive(false);  // pooled: the carried target has not started up yet
    int landed = 0, stopped = 0;
    throwTarget->onTarget.AddListener([&](Vector3) { ++landed; });
    throwTarget->onStop.AddListener([&](Vector3) { ++stopped; });
    Step();
    throwTarget->Throw({0, 0, 0}, {4, 0, 0});
    throwTarget->_durationSimulation = 2.f;
    Step();  // the carried target starts up whole
    EXPECT_FALSE(carried->_collider2D->enabled()) << "not cut before it appears";
    // Past the tenth of the flight at which the carried target appears, so the blade can now reach
    // it.
    RunFor(0.3f);
    ASSERT_TRUE(carried->_collider2D->enabled());
    Sweep({-3.f, 0.2f}, {3.f, 0.2f});
    EXPECT_FALSE(carried->_collider2D->enabled());
    EXPECT_FALSE(throwTarget->isThrowing());
    // A flight ends in one of two ways: onStop when it is cut short, onTarget when it lands. One
    // flight must not raise both.
    EXPECT_EQ(stopped, 1);
    // Longer than the full 2 s, so a landing that was still pending would have shown up.
    RunFor(2.f);
    EXPECT_EQ(landed, 0) << "what was cut never lands";
}

TEST_F(TargetBehaviourTest, TheLaunchVelocityBringsARealBodyDownAtTheAimPointSpinningTowardsItsSide) {
    for (const float side : {1.f, -1.f}) {
        GameObject* go = GameObject::Create("Pumpkin");
        go->AddComponent<SphereCollider>()->SetRadius(0.1f);
        auto* body = go->AddComponent<Rigidbody>();
        auto* throwTarget = go->AddComponent<ThrowTarget>();
        throwTarget->_rigidbody = body;
        throwTarget->_shootAngle = 45.f;
        std::vector<Vector3> landed;
        throwTarget->onTarget.AddListener([&](Vector3 p) { landed.push_back(p); });
        Step();
        // From the depth of the scene towards the camera, to one side.
        const Vector3 start(0, 0, 6), end(3.f * side, 0, 0);
        throwTarget->Throw(start, end);
        // Worked through: the range is √(3² + 6²) ≈ 6.708, so the speed is √(6.708 × 9.81) ≈ 8.11
        // and the flight lasts 2 × 8.11 × 0.7071 / 9.81 ≈ 1.17 s.
        const Vector3 v = body->velocity();
        // Level ground at 45°: speed² = range × g, and the flight time is 2 v sin θ / g.
        EXPECT_NEAR(glm::length(v), std::sqrt(glm::length(end - start) * 9.81f), 0.05f);
        EXPECT_NEAR(throwTarget->_durationSimulation, 2.f * glm::length(v) * std::sin(0.7853982f) / 9.81f, 1e-3f);
        RunFor(0.2f);
        // It rolls about the view axis like a wheel running to its side.
        const Vector3 w = body->angularVelocity();
        // Thrown to the right the body turns clockwise about z, a negative spin, and thrown to the
        // left the other way, so the product is negative for both sides.
        EXPECT_LT(w.z * side, 0.f);
        EXPECT_GT(std::abs(w.z), std::abs(w.x));
        // The full duration on top of the 0.2 s already run, so the landing is behind us whatever
        // the frame it fell in.
        RunFor(throwTarget->_durationSimulation);
        ASSERT_EQ(landed.size(), 1u);
        EXPECT_NEAR(landed[0].x, end.x, 0.35f);
        EXPECT_NEAR(landed[0].y, 0.f, 0.35f);
        EXPECT_NEAR(landed[0].z, 0.f, 0.35f);
        // The body is stopped on arrival rather than left to roll on from the aim point.
        EXPECT_EQ(body->velocity(), Vector3(0.f));
        // The listener refers to landed, which ends with this pass, so the object has to go first.
        // It also clears the way for the other side's throw.
        Destroy(go);
        Step();
    }
}

TEST_F(TargetBehaviourTest, AnArcTheAngleCannotDrawLandsAtOnceInsteadOfFlyingNowhere) {
    GameObject* go = GameObject::Create("Vase");
    auto* throwTarget = go->AddComponent<ThrowTarget>();
    throwTarget->_shootAngle = 10.f;
    int landed = 0;
    throwTarget->onTarget.AddListener([&](Vector3) { ++landed; });
    Step();
    throwTarget->Throw({0, 0, 0}, {0.5f, 8.f, 0.f});  // far above: no 10° arc gets there
    // Starts at a value the call would not give, so the 0 below shows that the duration was
    // written even though no arc exists.
    float duration = -1.f;
    EXPECT_EQ(throwTarget->GetForceNeeded({0.5f, 8.f, 0.f}, 10.f, duration), Vector3(0.f));
    EXPECT_EQ(duration, 0.f);
    // A zero launch velocity means there is no flight. The throw still has to report its landing,
    // so that whoever waits for onTarget is not left waiting.
    Step();
    EXPECT_EQ(landed, 1);
}

TEST_F(TargetBehaviourTest, ABonusTargetAnnouncesItsSecondsWhereItDiesAndGivesThemToTheMission) {
    Localization::LoadLanguage("en", R"({"Resultat/GOOD_commentary": "Well thrown", "Resultat/BAD_commentary": "Too late"})", "en");
    auto* mission = GameObject::Create("Mission")->AddComponent<GameplayManager>();
    auto* clock = GameObject::Create("Clock")->AddComponent<Chronometer>();
    mission->chronometer = clock;
    auto* commentary = GameObject::Create("Commentary")->AddComponent<Commentary>();
    commentary->commentaryText = GameObject::Create("Line")->AddComponent<Text>();
    auto* t = GameObject::Create("Lantern")->AddComponent<TargetBonusTime>();
    t->gameManager = mission;
    t->_commentary = commentary;
    Step();
    EXPECT_EQ(t->BonusText(), "Well thrown +3s");
    // No frame runs between this reading and the ones below, so the clock cannot tick and the
    // difference is the bonus alone.
    const float before = clock->CurrentTime();
    t->Appear();
    // Half the damage it takes to kill: the target lives on and gives nothing. The second half
    // kills it, which shows the line and adds the 3 s.
    t->Hit(0.5f);
    EXPECT_EQ(clock->CurrentTime(), before);
    t->Hit(0.5f);
    EXPECT_EQ(commentary->commentaryText->text, "Well thrown +3s");
    EXPECT_FLOAT_EQ(clock->CurrentTime() - before, 3.f);
    t->FailedCommentary();
    EXPECT_EQ(commentary->commentaryText->text, "Too late");
    t->_bonusTimeOnDeath = 2.5f;
    // Only the text is rounded, 2.5 to 3; the field keeps its fraction.
    EXPECT_EQ(t->BonusText(), "Well thrown +3s");  // whole seconds, halves away from zero
}

TEST_F(TargetBehaviourTest, ARandomPlacementLandsInsideTheShapesOrAtTheHundredAndFirstDraw) {
    auto* box = GameObject::Create("Box")->AddComponent<BoxCollider2D>();
    box->SetSize({10, 4});
    GameObject* shapeObject = GameObject::Create("Shape");
    // The shape covers x from 2 to 4 and y from 0 to 2, entirely inside the box, and a tenth of
    // its area. A draw misses nine times in ten, so all 101 missing has a chance of about 0.9^101,
    // or 2 in 100,000.
    shapeObject->transform()->SetPosition({3, 1, 0});
    auto* shape = shapeObject->AddComponent<BoxCollider2D>();
    shape->SetSize({2, 2});
    GameObject* parent = GameObject::Create("Parent");
    // The parent's depth tells local from world: the card must keep a local z of 0, which is a
    // world z of 7.
    parent->transform()->SetPosition({0, 0, 7});
    GameObject* card = GameObject::Create("Card", parent->transform());
    auto* placer = card->AddComponent<RandomPositionInCollider>();
    placer->_bounds2D = box;
    placer->_collidersToTest = {Ref<Collider2D>(shape)};
    placer->myTransform = card->transform();
    Step();
    for (int i = 0; i < 20; ++i) {
        placer->RandomisePosition();
        const Vector3 p = card->transform()->position();
        EXPECT_TRUE(shape->OverlapPoint({p.x, p.y})) << p.x << "," << p.y;
        EXPECT_FLOAT_EQ(card->transform()->localPosition().z, 0.f);
    }
    // Shapes far from the box: the 101st draw is kept.
    shapeObject->transform()->SetPosition({50, 50, 0});
    // The moved shape has to reach physics before points are tested against it.
    Step();
    Random::Seed(42);
    placer->RandomisePosition();
    // The same seed replays the placer's numbers. Each draw must take x before y, as the placer
    // does, and the braces guarantee that order; the last pair is the one it had to keep.
    Random::Seed(42);
    Vector2 last(0.f);
    const Bounds b = box->bounds();
    for (int i = 0; i < RandomPositionInCollider::kMaxDraws; ++i)
        last = {Random::Range(b.min().x, b.max().x), Random::Range(b.min().y, b.max().y)};
    EXPECT_NEAR(card->transform()->position().x, last.x, 1e-5f);
    EXPECT_NEAR(card->transform()->position().y, last.y, 1e-5f);
}

TEST_F(TargetBehaviourTest, AnObjectFacesThePointUnderTheMarkerAndOnlyTurnsWhenTheMarkerMoves) {
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->isMainCamera = true;
    GameObject* wall = GameObject::Create("Wall");
    // The aim ray is tested against layer 8 alone, so the wall catches it and other objects do
    // not.
    wall->SetLayer(8);
    wall->AddComponent<BoxCollider>()->SetSize({40, 40, 0.1f});
    GameObject* bow = GameObject::Create("Bow");
    bow->transform()->SetPosition({0, 0, -5});
    GameObject* canvas = GameObject::Create("Interface");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    auto* cross = GameObject::Create("Cross", canvas->transform())->AddComponent<RectTransform>();
    auto* look = bow->AddComponent<LookTarget>();
    look->target = cross;
    look->projectionPlane = 1 << 8;
    const Vector2 centre(camera->pixelWidth() / 2, camera->pixelHeight() / 2);
    cross->SetScreenPosition(centre);
    Step();
    EXPECT_NEAR(bow->transform()->forward().z, 1.f, 1e-3f);
    // The marker moves 200 pixels right of centre, so its point on the wall moves right and the
    // bow in front of it turns towards positive x.
    cross->SetScreenPosition(centre + Vector2(200, 0));
    Step();
    EXPECT_GT(bow->transform()->forward().x, 0.05f);
    // The identity rotation, w first: the bow looks straight ahead although the marker is still to
    // the right. Were the aim worked out each frame, the next step would turn it back.
    bow->transform()->SetRotation(Quaternion(1, 0, 0, 0));
    Step();
    EXPECT_NEAR(bow->transform()->forward().z, 1.f, 1e-6f);  // the marker stayed: no turn
    // A screen point this far out misses the wall, and a miss gives the zero vector, which is also
    // a real point on the plane.
    EXPECT_EQ(look->GetWorldPositionOnPlane({-5000, -5000, 0}, 1.f), Vector3(0.f));
}

}  // namespace
}  // namespace veka::test
