/*
 * Simulated flicks go through the weapon swipe gestures, and the tests check what leaves them:
 * volleys in the fixture's launch recorder for otage and kunai throws, darts for the blowgun. Each
 * test builds its scene by hand, connects power stubs while the swipe is being made, then flicks
 * in screen pixels and reads the outcome. Powers are switched through a plain flag, so one gesture
 * can be tried with and without them. The recorder keeps its volleys until they are cleared, so
 * the expected counts add up over the flicks of a test. The blowgun tests also share a breath
 * gauge whose charge is worked out from the swipe's length.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SwipeFixture.h"
#include "gestures/BlowgunSwipeGesture.h"
#include "gestures/IAutoAimPower.h"
#include "gestures/KunaiSwipeGestureManager.h"
#include "gestures/OtageSwipeGestureManager.h"
#include "gestures/SurveillanceSwipeGesture.h"
#include "mission/JaugeManager.h"
#include "platform/physics/SphereCollider.h"
#include "targets/Helper.h"
#include "targets/HelperArea.h"

namespace veka::test {
namespace {

/// An automatic-aim power with its markers, playing when told.
class StubAutoAim : public Component, public IAutoAimPower {
public:
    bool playing = false;
    std::vector<Transform*> markers;
    bool IsPlaying() const override { return playing; }
    int TargetCount() const override { return int(markers.size()); }
    bool GetTargetTransform(int id, Transform*& t) const override {
        // The index is not checked, so callers must stay below TargetCount(). The transform is
        // handed out even when the marker is hidden; the return value alone says whether it may be
        // aimed at.
        t = markers[size_t(id)];
        return t->gameObject()->activeInHierarchy();
    }
};

class WeaponSwipeTest : public SwipeFixture {
protected:
    /// An aiming aid on a target standing on the line from the swipe's start (at `from`) to the aim under `to`.
    Helper* Aid(const SwipeGestureManager& swipe, Vector2 from, Vector2 to, HelperArea* area = nullptr) {
        // At 0.8 the target stands four fifths of the way to the aim point, so the throw's line
        // reaches it before its own end.
        const Vector3 at = glm::mix(StartPoint(swipe, from), Aim(swipe, to), 0.8f);
        GameObject* target = GameObject::Create("Target");
        target->transform()->SetPosition(at);
        auto* helper = GameObject::Create("Aid", target->transform())->AddComponent<Helper>();
        // The aid hangs half a unit above its target. The trigger sphere of radius 1.5 set below
        // still covers the line through the target, and the offset lets a test tell the aid's
        // point from the target's origin.
        helper->transform()->SetLocalPosition({0, 0.5f, 0});
        helper->gameObject()->SetLayer(Layers::Helper);
        helper->_transform = helper->transform();
        helper->usePixelSize = false;
        auto* zone = helper->gameObject()->AddComponent<SphereCollider>();
        zone->SetRadius(1.5f);
        zone->SetTrigger(true);
        helper->_collider = zone;
        // With the default null the aid stands alone; aids given the same area are shared out as
        // one group.
        helper->_helperArea = area;
        return helper;
    }
};

TEST_F(WeaponSwipeTest, DuringTheAutomaticAimEverySwipeThrowsAtTheShownMarkersWithoutCooldown) {
    auto* power = GameObject::Create("AutoShuriken")->AddComponent<StubAutoAim>();
    for (float x : {-3.f, -1.f, 1.f, 3.f}) {
        GameObject* target = GameObject::Create("Target");
        target->transform()->SetPosition({x, 0, 15});
        Transform* marker = GameObject::Create("Marker", target->transform())->transform();
        // Each marker's height repeats its target's x, for example -3 on the target at x = -3. A
        // launch aimed at the wrong marker, or at the target's origin, then shows up in the local
        // aim.
        marker->SetLocalPosition({0, x, 0});
        power->markers.push_back(marker);
    }
    // Hiding the marker at x = 1 leaves three of the four, hence volleys of three below.
    power->markers[2]->gameObject()->SetActive(false);
    auto* swipe = MakeSwipe<OtageSwipeGestureManager>([&](OtageSwipeGestureManager& s) {
        s.autoShuriken = InterfaceRef<IAutoAimPower>(power);
    });
    power->playing = true;
    Flick({960, 200}, {960, 600});
    // Thrown straight after the first flick: with the power playing it must give a second volley,
    // where an ordinary throw would still be cooling down.
    Flick({960, 200}, {960, 600});
    Flick({960, 600}, {960, 200});  // downward: nothing
    ASSERT_EQ(launches.volleys.size(), 2u);
    for (const auto& volley : launches.volleys) {
        ASSERT_EQ(volley.size(), 3u);
        for (const auto& launch : volley) {
            EXPECT_EQ(launch.type, ThrowType::HOMING);
            EXPECT_FALSE(LaunchRecorder::IgnoresObstacles(launch));
            ExpectNear(LaunchRecorder::LocalAim(launch), {0, launch.aim->position().x, 0}, "the marker's place on its target");
        }
    }
    EXPECT_EQ(swipe->_autoTargets.size(), 3u);
    EXPECT_TRUE(swipe->_canThrow);

    power->playing = false;
    Flick({960, 200}, {960, 600});
    // The same pair of flicks now adds one volley, not two, because the second falls into the
    // cooldown that is back in force.
    Flick({960, 200}, {960, 600});
    ASSERT_EQ(launches.volleys.size(), 3u);
    EXPECT_EQ(launches.volleys[2][0].type, ThrowType::PARABOLA);
}

// The starts lie 30 pixels apart, close enough for all three lines to cross the aid. The first
// line claims it and homes on the aid's parent; the other two fly as plain parabolas to their own
// aim points.
TEST_F(WeaponSwipeTest, ThreeAimLinesThroughOneAidHomeOneKunaiIntoIt) {
    auto* swipe = MakeSwipe<KunaiSwipeGestureManager>([&](KunaiSwipeGestureManager& s) {
        s.activeHelper = true;
    });
    Helper* aid = Aid(*swipe, {960, 200}, {960, 600});
    Step();
    const std::vector<Vector2> starts = {{930, 200}, {960, 200}, {990, 200}};
    MultiFlick(starts, {0, 400});
    ASSERT_EQ(launches.volleys.size(), 1u);
    const auto& volley = launches.volleys[0];
    ASSERT_EQ(volley.size(), 3u);
    const auto& homing = volley[0];
    EXPECT_EQ(homing.type, ThrowType::HOMING);
    EXPECT_TRUE(LaunchRecorder::IgnoresObstacles(homing));
    EXPECT_EQ(homing.aim, aid->transform()->parent());
    ExpectNear(LaunchRecorder::LocalAim(homing), {0, 0.5f, 0}, "the aid's point on its target");
    EXPECT_EQ(volley[1].type, ThrowType::PARABOLA);
    ExpectNear(volley[1].end, Aim(*swipe, starts[1] + Vector2(0, 400)), "second keeps its aim");
    ExpectNear(volley[2].end, Aim(*swipe, starts[2] + Vector2(0, 400)), "third keeps its aim");
}

// Both aids are placed on lines fanning out from x = 960, while the swipes run straight up at x =
// 700 and x = 1220. Each line must take the aid on its own side, and with both taken the area
// reports itself fully hit.
TEST_F(WeaponSwipeTest, AnAreaSharesItsAidsAmongTheAimLinesThatCrossIt) {
    auto* swipe = MakeSwipe<KunaiSwipeGestureManager>([&](KunaiSwipeGestureManager& s) {
        s.activeHelper = true;
    });
    auto* area = GameObject::Create("Area")->AddComponent<HelperArea>();
    Helper* left = Aid(*swipe, {960, 200}, {700, 600}, area);
    Helper* right = Aid(*swipe, {960, 200}, {1220, 600}, area);
    Step();
    MultiFlick({{700, 200}, {1220, 200}}, {0, 400});
    ASSERT_EQ(launches.volleys.size(), 1u);
    const auto& volley = launches.volleys[0];
    ASSERT_EQ(volley.size(), 2u);
    EXPECT_EQ(volley[0].aim, left->transform()->parent());
    EXPECT_EQ(volley[1].aim, right->transform()->parent());
    EXPECT_TRUE(area->allHit());
}

TEST_F(WeaponSwipeTest, WithNoAidStruckOrAidsOffTheKunaiThrowIsPlain) {
    // The two passes cover aids enabled with none in the scene, then an aid in the way with aids
    // disabled. The order matters: the aid's target is not destroyed, so running the second pass
    // first would leave it standing for the other.
    for (bool aids : {true, false}) {
        auto* swipe = MakeSwipe<KunaiSwipeGestureManager>([&](KunaiSwipeGestureManager& s) {
            s.activeHelper = aids;
        });
        if (!aids) Aid(*swipe, {960, 200}, {960, 600});
        Step();
        launches.volleys.clear();
        Flick({960, 200}, {960, 600});
        ASSERT_EQ(launches.volleys.size(), 1u);
        EXPECT_EQ(launches.volleys[0][0].type, ThrowType::PARABOLA);
        ExpectNear(launches.volleys[0][0].end, Aim(*swipe, {960, 600}), "plain aim");
        // The old gesture has to go before the next pass, or both would answer the same flick and
        // the count of one volley would fail.
        Destroy(swipe->gameObject());
        StepFrames(2);
    }
}

// Both weapons listen to the same flick and hang on the same power, so one flag holds or frees
// them together. The flick after the release throws at once, which shows that a held flick leaves
// no cooldown behind.
TEST_F(WeaponSwipeTest, ThePlayingChainPowerHoldsTheKunaiAndTheBlowgun) {
    auto* chain = GameObject::Create("Chain")->AddComponent<StubPower>();
    chain->playing = true;
    auto* kunai = MakeSwipe<KunaiSwipeGestureManager>([&](KunaiSwipeGestureManager& s) {
        s.chainKunai = InterfaceRef<IPowerState>(chain);
    });
    MakeSwipe<BlowgunSwipeGesture>([&](BlowgunSwipeGesture& s) {
        s.chainBlowgun = InterfaceRef<IPowerState>(chain);
    });
    Flick({960, 200}, {960, 600});
    EXPECT_TRUE(launches.volleys.empty());
    EXPECT_EQ(Darts(), 0u);
    chain->playing = false;
    Flick({960, 200}, {960, 600});
    EXPECT_EQ(launches.volleys.size(), 1u);
    EXPECT_EQ(Darts(), 1u);
    EXPECT_TRUE(kunai->IsCoolingDown());
}

class BlowgunTest : public WeaponSwipeTest {
protected:
    // A straight upward swipe of 660 pixels, the length used for the costs below.
    static constexpr Vector2 kFrom{960, 200}, kTo{960, 860};

    // The gauge and the infinite power exist before the gesture so that its set-up callback can
    // connect them.
    BlowgunTest() {
        jauge = GameObject::Create("Breath")->AddComponent<JaugeManager>();
        infinite = GameObject::Create("InfiniteBlow")->AddComponent<StubPower>();
        blowgun = MakeSwipe<SurveillanceSwipeGesture>([&](BlowgunSwipeGesture& s) {
            s.jauge = jauge;
            s.infiniteBlowgun = InterfaceRef<IPowerState>(infinite);
            s.rangeBlowEnergy = {0.2f, 0.6f};
        });
    }
    /// The breath a swipe of `pixels` costs.
    float Cost(float pixels) const {
        // The cost grows linearly from 0.2 to 0.6 as the swipe nears the screen diagonal. For 660
        // pixels on 1920 × 1080 the diagonal is about 2203, so the cost is 0.2 + 0.4 × 0.2996,
        // about 0.32.
        return 0.2f + 0.4f * pixels / std::sqrt(1920.f * 1920.f + 1080.f * 1080.f);
    }

    JaugeManager* jauge = nullptr;
    StubPower* infinite = nullptr;
    BlowgunSwipeGesture* blowgun = nullptr;
};

TEST_F(BlowgunTest, TheBlowgunRegistersOnceAndStartsFull) {
    EXPECT_EQ(BlowgunSwipeGesture::Instance(), blowgun);
    EXPECT_EQ(jauge->GetValue(), 1.f);
    // Held through a Ref because the duplicate is expected to be gone after one frame; the Ref
    // then tests false, where a raw pointer would dangle.
    Ref<BlowgunSwipeGesture> second(GameObject::Create("Second")->AddComponent<BlowgunSwipeGesture>());
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(BlowgunSwipeGesture::Instance(), blowgun);
}

TEST_F(BlowgunTest, EnoughBreathFliesTheWholeSwipeAndPaysByItsLength) {
    Flick(kFrom, kTo);
    ASSERT_EQ(Darts(), 1u);
    ExpectNear(LastDart().startScreen(), {kFrom, camera->nearClipPlane}, "screen start");
    ExpectNear(LastDart().endScreen(), {kTo, camera->nearClipPlane}, "screen end");
    EXPECT_TRUE(LastDart().isThrowing());
    EXPECT_NEAR(jauge->GetValue(), 1.f - Cost(660.f), 1e-4f);
}

TEST_F(BlowgunTest, ShortOfBreathTheDartFlies80PercentAndStillPaysTheFullCost) {
    const float cost = Cost(660.f);
    // Leaves about 0.300 of the 0.320 needed. The dart then ends at y = 200 + 528 = 728. Charging
    // only those 528 pixels would cost about 0.296 and leave 0.004, so the exact zero below proves
    // the full charge.
    jauge->SetValue(cost - 0.02f);
    Flick(kFrom, kTo);
    ASSERT_EQ(Darts(), 1u);
    ExpectNear(LastDart().endScreen(), {kFrom + Vector2(0, 660.f * 0.8f), camera->nearClipPlane}, "shortened end");
    EXPECT_EQ(jauge->GetValue(), 0.f);  // a partial charge would have left some breath
}

TEST_F(BlowgunTest, InfiniteBreathCostsNothingAndNeverShortens) {
    // Below even the 0.2 minimum cost, so without the infinite power this swipe would be cut
    // short.
    jauge->SetValue(0.05f);
    infinite->playing = true;
    Flick(kFrom, kTo);
    ASSERT_EQ(Darts(), 1u);
    ExpectNear(LastDart().endScreen(), {kTo, camera->nearClipPlane}, "full end");
    EXPECT_FLOAT_EQ(jauge->GetValue(), 0.05f);
}

}  // namespace
}  // namespace veka::test
