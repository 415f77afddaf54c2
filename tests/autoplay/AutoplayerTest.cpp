#include <gtest/gtest.h>

#include <cmath>

#include "AutoplayFixture.h"
#include "autoplay/Autoplayer.h"
#include "autoplay/BowStrategy.h"
#include "autoplay/MissionWatch.h"
#include "autoplay/PlayContext.h"
#include "autoplay/SlideStrategy.h"
#include "platform/input/InputSimulator.h"
#include "platform/render/Screen.h"

namespace veka {
namespace {

class AutoplayerTest : public test::AutoplayFixture {
protected:
    /// Frames until the watched mission ends (at most `limit`).
    int PlayUntilEnd(MissionWatch& watch, int limit = 6000) {
        int frames = 0;
        while (!watch.missionEnded() && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }
};

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
    return glm::length(p - (a + ab * t));
}

TEST_F(AutoplayerTest, ClicksThroughThePracticeRoomLikeAPlayer) {
    auto& watch = MissionWatch::Install(*engine);
    Autoplayer::Install(*engine, 1.f, 3, 1.f / 60);
    auto* touches = engine->AddSystem(std::make_unique<test::TouchLog>());
    LoadPractice();
    PlayUntilEnd(watch);
    ASSERT_TRUE(watch.missionEnded());
    EXPECT_EQ(watch.report().ending, "WIN");
    EXPECT_EQ(watch.report().hits, 10);
    EXPECT_EQ(watch.report().score, 1000);
    // Only taps: each press lifted where it went down, the next frame.
    const auto downs = touches->Of(TouchPhase::Began), ups = touches->Of(TouchPhase::Ended);
    ASSERT_EQ(downs.size(), ups.size());
    ASSERT_GE(downs.size(), 12u);  // the tutorial's start, ten hits, the finish
    for (size_t i = 0; i < downs.size(); ++i) {
        EXPECT_EQ(downs[i].event.position, ups[i].event.position);
        EXPECT_EQ(ups[i].frame, downs[i].frame + 1);
    }
}

TEST_F(AutoplayerTest, ThrowsAtTheTargetsTheControllerListsRatherThanPressingHit) {
    auto& watch = MissionWatch::Install(*engine);
    Autoplayer::Install(*engine, 1.f, 8, 1.f / 60);
    auto* touches = engine->AddSystem(std::make_unique<test::TouchLog>());
    GameplayManager* gameplay = LoadPractice();
    ASSERT_TRUE(gameplay);
    const Transform* eye = MainCamera()->transform();
    gameplay->targets.emplace_back(Target(eye->position() + eye->forward() * 10.f));  // the middle of the screen
    PlayUntilEnd(watch);
    ASSERT_TRUE(watch.missionEnded());
    EXPECT_EQ(watch.report().ending, "WIN");
    EXPECT_EQ(watch.report().hits, 0) << "the Hit button was pressed";

    const Vector2 middle(float(Screen::width) / 2, float(Screen::height) / 2);
    int swipes = 0;
    const auto downs = touches->Of(TouchPhase::Began), ups = touches->Of(TouchPhase::Ended);
    ASSERT_EQ(downs.size(), ups.size());
    for (size_t i = 0; i < downs.size(); ++i) {
        if (ups[i].frame - downs[i].frame < 3) continue;  // a tap (the tutorial, the finish)
        ++swipes;
        EXPECT_LT(downs[i].event.position.y, 0.15f * float(Screen::height)) << "a flick starts low";
        EXPECT_LT(glm::length(ups[i].event.position - middle), 25.f) << "and ends on the target";
    }
    EXPECT_EQ(swipes, 10);
}

class StrategyTest : public test::AutoplayFixture {
protected:
    StrategyTest() : hand(InputSimulator::Install(*engine)), skill(1.f), random(5), context(see, skill, random, hand) {
        touches = engine->AddSystem(std::make_unique<test::TouchLog>());
        engine->scenes().LoadScene(kBareScene);
        MainCamera();
        gameplay = GameObject::Create("Mission")->AddComponent<GameplayManager>();
    }
    InputSimulator& hand;
    SkillModel skill;
    AutoplayRandom random;
    Perception see;
    PlayContext context;
    test::TouchLog* touches = nullptr;
    GameplayManager* gameplay = nullptr;
};

TEST_F(StrategyTest, ASwordSlideCrossesTheTarget) {
    gameplay->targets.emplace_back(Target({1, 1, 10}));
    Step();
    const Vector2 target = see.VisibleTargets().front().screen;
    SlideStrategy slide;
    for (int i = 0; i < 5; ++i) {
        const float wait = slide.Play(context);
        EXPECT_GT(wait, 0.f);
        RunFor(wait + 0.05f);
    }
    const auto downs = touches->Of(TouchPhase::Began), ups = touches->Of(TouchPhase::Ended);
    ASSERT_EQ(downs.size(), 5u);
    for (size_t i = 0; i < downs.size(); ++i) {
        EXPECT_LT(DistanceToSegment(target, downs[i].event.position, ups[i].event.position), 20.f);
        EXPECT_NEAR(glm::length(ups[i].event.position - downs[i].event.position), slide.length * float(Screen::height), 2.f);
    }
}

TEST_F(StrategyTest, TheBowLocksOnATargetThenPressesWhenTheDrawMatchesTheCross) {
    gameplay->targets.emplace_back(Target({0, 0, 10}));
    Transform* canvas = Canvas();
    const ScreenRect throwRect{1600, 100, 200, 100};
    MakeButton("Throw", canvas, throwRect.center(), throwRect.size());
    auto* gauge = Element("Filled", canvas, {1800, 500}, {40, 300})->GetComponent<Image>();
    gauge->raycastTarget = false;
    auto* cross = Element("AimCross", canvas, {960, 0.6f * float(Screen::height)}, {40, 40});
    cross->GetComponent<Image>()->raycastTarget = false;
    Step();

    BowStrategy bow;
    float wait = 0.f, fillAtPress = -1.f;
    const float rate = 0.25f;  // the draw fills in four seconds
    for (int frame = 0; frame < 300 && fillAtPress < 0.f; ++frame) {
        gauge->SetFillAmount(rate * float(frame) / 60.f);
        if (hand.busy()) {
        } else if (wait <= 0.f) {
            wait = bow.Play(context);
        } else {
            wait -= 1.f / 60;
        }
        Step();
        for (const auto& e : touches->entries)
            if (e.event.phase == TouchPhase::Began && throwRect.Contains(e.event.position) && fillAtPress < 0.f)
                fillAtPress = gauge->fillAmount();
    }
    const auto downs = touches->Of(TouchPhase::Began);
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_LT(glm::length(downs[0].event.position - Vector2(960, 540)), 25.f) << "first a tap on the target";
    ASSERT_GE(fillAtPress, 0.f) << "the throw button was never pressed";
    // The draw looked right at 0.3 (twice the fill against 0.6); the press lands a reaction later.
    EXPECT_GT(fillAtPress, 0.3f - bow.tolerance / 2);
    EXPECT_LT(fillAtPress, 0.3f + rate * 0.35f);
}

}  // namespace
}  // namespace veka
