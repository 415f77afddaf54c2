/*
 * Plays simulated flicks and checks the resulting launches: how many, from where, at what, and
 * when none may happen. Most tests make a swipe, flick, and read the volleys that the fixture's
 * recorder collected. Expected points come from Aim and StartPoint, which ask the swipe itself to
 * project a screen position, so the tests pin down which screen point is used and not the
 * projection. The last test follows a throw further, to the hit reports of the mission.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SwipeFixture.h"
#include "gestures/OtageSwipeGestureManager.h"
#include "platform/core/Time.h"
#include "platform/input/SwipeGestureRecognizer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "targets/ImpactScore.h"
#include "targets/Target.h"

namespace veka::test {
namespace {

class SwipeGestureTest : public SwipeFixture {
protected:
    // Both values are set before the swipe wakes. The defaults throw one projectile per finger, so
    // a test that cares about fanning passes its own count.
    OtageSwipeGestureManager* Shuriken(int generate = 1, float angle = 20.f) {
        return MakeSwipe<OtageSwipeGestureManager>([&](OtageSwipeGestureManager& s) {
            s.GenerateSwipe(generate);
            s.GenerateSwipeAngle(angle);
        });
    }
};

TEST_F(SwipeGestureTest, AThreeFingerFlickThrowsThreeFromOneStartEachUnderItsFinger) {
    OtageSwipeGestureManager* swipe = Shuriken();
    const std::vector<Vector2> starts = {{760, 200}, {960, 200}, {1160, 200}};
    MultiFlick(starts, {0, 400});
    ASSERT_EQ(launches.volleys.size(), 1u);
    const auto& volley = launches.volleys[0];
    ASSERT_EQ(volley.size(), 3u);
    for (size_t i = 0; i < volley.size(); ++i) {
        ExpectNear(volley[i].start, StartPoint(*swipe, {960, 200}), "one shared start, under the fingers' mean");
        ExpectNear(volley[i].end, Aim(*swipe, starts[i] + Vector2(0, 400)), "under its own finger");
        EXPECT_EQ(volley[i].type, ThrowType::PARABOLA);
    }
    EXPECT_LT(volley[0].end.x, volley[1].end.x);
    EXPECT_LT(volley[1].end.x, volley[2].end.x);
}

TEST_F(SwipeGestureTest, OneFingerFansOutAtTheMainAimsHeight) {
    // About 145.6 pixels for a 400-pixel flick, which puts the side aims near x = 814 and x =
    // 1106.
    const float half = 400.f * std::tan(20.f * math::kDeg2Rad);  // the fanned lines meet the aim line this far off
    struct Case {
        int generate;
        std::vector<float> screenX;
    };
    // The order within a volley counts: with three projectiles the straight one comes last, and
    // with two there is no straight one.
    const std::vector<Case> cases = {
        {1, {960}},
        {2, {960 - half, 960 + half}},  // +20° turns the upward swipe left
        {3, {960 - half, 960 + half, 960}},
    };
    for (const Case& c : cases) {
        OtageSwipeGestureManager* swipe = Shuriken(c.generate);
        launches.volleys.clear();
        Flick({960, 200}, {960, 600});
        ASSERT_EQ(launches.volleys.size(), 1u) << c.generate;
        const auto& volley = launches.volleys[0];
        ASSERT_EQ(volley.size(), c.screenX.size()) << c.generate;
        for (size_t i = 0; i < volley.size(); ++i)
            ExpectNear(volley[i].end, Aim(*swipe, {c.screenX[i], 600}), "fanned aim");
        // Removed before the next case, otherwise two swipes would answer the same flick.
        Destroy(swipe->gameObject());
        StepFrames(2);
    }
}

TEST_F(SwipeGestureTest, OnlyUpwardFlicksThrow) {
    Shuriken();
    Flick({960, 300}, {960, 100});   // downward
    Flick({700, 200}, {1300, 200});  // flat
    sim->Swipe({960, 200}, {960, 215}, 0.3f);  // too short to be a swipe
    StepFrames(24);
    EXPECT_TRUE(launches.volleys.empty());
    // A slight slant, 20 pixels across over 500 up, still counts as upward. This throw also shows
    // that the empty result above was not due to dead input.
    Flick({960, 200}, {980, 700});
    EXPECT_EQ(launches.volleys.size(), 1u);
}

TEST_F(SwipeGestureTest, TheCooldownPacesThrowsAndNeverEndsWhileTheGameIsPaused) {
    OtageSwipeGestureManager* swipe = Shuriken();
    swipe->timeBetweenThrow = 0.5f;
    Flick({960, 200}, {960, 600});
    Flick({960, 200}, {960, 600});  // within the cooldown
    EXPECT_EQ(launches.volleys.size(), 1u);
    RunFor(0.5f);
    EXPECT_TRUE(swipe->_canThrow);

    Flick({960, 200}, {960, 600});
    Time::timeScale = 0.f;
    // Far longer than the half-second cooldown, so only the pause can be holding it back.
    RunFor(30.f);
    EXPECT_FALSE(swipe->_canThrow);
    Time::timeScale = 0.2f;  // slow motion does not stretch it
    // At a scale of 0.2 only 0.11 seconds of game time pass here, less than the cooldown of 0.5,
    // so it must be counting unscaled time.
    RunFor(0.55f);
    EXPECT_TRUE(swipe->_canThrow);
}

TEST_F(SwipeGestureTest, ASwipeDeactivatedDuringItsCooldownThrowsAgainOnceBack) {
    OtageSwipeGestureManager* swipe = Shuriken();
    // Much longer than the few frames the test plays, so the second throw can only come from
    // switching the object off and on.
    swipe->timeBetweenThrow = 5.f;
    Flick({960, 200}, {960, 600});
    swipe->gameObject()->SetActive(false);
    Step();
    swipe->gameObject()->SetActive(true);
    Step();
    Flick({960, 200}, {960, 600});
    EXPECT_EQ(launches.volleys.size(), 2u);
}

TEST_F(SwipeGestureTest, InterfaceElementsKeepTouchesByTheirNames) {
    Shuriken();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<GraphicRaycaster>();
    auto panel = [&](const char* name, float x) {
        GameObject* go = GameObject::Create(name, canvas->transform());
        auto* rt = go->AddComponent<RectTransform>();
        // Anchoring to the bottom-left corner makes the position an offset in pixels from there,
        // which matches the screen points the flicks start from.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = {x, 150};
        rt->sizeDelta = {300, 300};
        go->AddComponent<Image>();
    };
    panel("NoPassPanel", 300);
    panel("PassThroughPanel", 960);
    panel("Panel", 1600);  // an ordinary element blocks as the service does by default
    StepFrames(2);
    struct Case {
        float x;
        size_t volleys;
    };
    for (const Case& c : {Case{300, 0}, Case{960, 1}, Case{1600, 0}}) {
        launches.volleys.clear();
        Flick({c.x, 150}, {c.x, 600});
        // Waits out the cooldown, so that a throw in one case cannot pass for a blocked touch in
        // the next.
        RunFor(0.6f);
        EXPECT_EQ(launches.volleys.size(), c.volleys) << "at x " << c.x;
    }
}

TEST_F(SwipeGestureTest, ASwipeStartingAboveTheStartLineStartsOnIt) {
    OtageSwipeGestureManager* swipe = Shuriken();
    // 0.3 of a height of 1080 is y = 324. The flick starts at 600, so its start drops to 324 and
    // keeps its x of 900.
    const float line = kStartLine * 1080.f;
    Flick({900, 600}, {900, 1000});
    ASSERT_EQ(launches.volleys.size(), 1u);
    ExpectNear(launches.volleys[0][0].start, StartPoint(*swipe, {900, line}), "start on the line");
    ExpectNear(swipe->GetStartThrow({500, 900}), StartPoint(*swipe, {500, line}), "tapped point");
}

TEST_F(SwipeGestureTest, AnAimRayThatMeetsNoSurfaceAimsAtTheOrigin) {
    OtageSwipeGestureManager* swipe = Shuriken();
    // The aiming surface lies on the ProjectionPlane layer, which this mask leaves out, so the ray
    // passes through it.
    swipe->projectionPlane = LayerMask::GetMask({"Water"});
    Flick({960, 200}, {960, 600});
    ASSERT_EQ(launches.volleys.size(), 1u);
    EXPECT_EQ(launches.volleys[0][0].end, Vector3(0, 0, 0));
}

TEST_F(SwipeGestureTest, TheBaseAnnouncesTheSwipeWithoutCooldown) {
    SwipeGestureManager* swipe = MakeSwipe<SwipeGestureManager>();
    std::vector<size_t> announced;
    swipe->onSwipe.AddListener([&](const GestureThrow& t) { announced.push_back(t.ends.size()); });
    MultiFlick({{900, 200}, {1000, 200}}, {0, 400});
    // Follows the first flick without a wait, and is announced all the same.
    MultiFlick({{900, 200}}, {0, 400});
    EXPECT_EQ(announced, (std::vector<size_t>{2, 1}));
}

TEST_F(SwipeGestureTest, ThePlayingLightningPowerHoldsTheSwipe) {
    auto* lightning = GameObject::Create("Lightning")->AddComponent<StubPower>();
    OtageSwipeGestureManager* swipe = Shuriken();
    swipe->lightingShuriken = InterfaceRef<IPowerState>(lightning);
    lightning->playing = true;
    Flick({960, 200}, {960, 600});
    EXPECT_TRUE(launches.volleys.empty());
    lightning->playing = false;
    Flick({960, 200}, {960, 600});
    // One volley in total: the swipe made while the power played was dropped, not kept for later.
    EXPECT_EQ(launches.volleys.size(), 1u);
}

TEST_F(SwipeGestureTest, AThrownShurikenReachesTheMissionAsAHitOrAMiss) {
    OtageSwipeGestureManager* swipe = Shuriken();
    launcher->defaultThrowtype = ThrowType::LINEAR;
    // The pool was filled before the default changed, so each projectile is switched as well. A
    // straight flight is what makes the dummy's place on the line predictable.
    for (const Ref<Projectile>& p : launcher->protectilesPool) p->ThrowType(ThrowType::LINEAR);
    // A dummy standing across the line of a flick up the middle, its head the major area.
    const Vector3 at = glm::mix(StartPoint(*swipe, {960, 200}), Aim(*swipe, {960, 600}), 0.6f);
    auto* dummy = GameObject::Create("Dummy")->AddComponent<Target>();
    auto* head = GameObject::Create("Head", dummy->transform())->AddComponent<ImpactScore>();
    head->gameObject()->SetLayer(Layers::MajorTarget);
    // `at` is 60% of the way from the start to the aim point, so the box of 2 by 2 units is
    // centred on the flight line.
    head->transform()->SetPosition(at);
    head->gameObject()->AddComponent<BoxCollider>()->SetSize({2, 2, 0.5f});
    head->target = dummy;
    // The dummy dies only through this listener, so the check of IsDead below also proves that the
    // head raised its event.
    head->OnMajorTarget.AddListener([dummy](Transform*) { dummy->Dead(); });
    dummy->Appear();
    Step();

    Flick({960, 200}, {960, 600});
    RunFor(2.f);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].hitClass, HitClass::MAJOR);
    EXPECT_EQ(reports[0].target.Get(), dummy);
    EXPECT_TRUE(dummy->IsDead());

    Flick({300, 200}, {300, 600});  // wide of the dummy
    RunFor(3.f);
    // Reports add up over the test, so the miss is the second entry. A miss is reported too, with
    // the default class and no target.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].hitClass, HitClass::DEFAULT);
    EXPECT_EQ(reports[1].target.Get(), nullptr);
}

}  // namespace
}  // namespace veka::test
