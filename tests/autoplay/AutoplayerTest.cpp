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

TEST_F(StrategyTest, TheBowLocksOnATargetThenLetsGoWhenTheDrawMatchesTheCross) {
    gameplay->targets.emplace_back(Target({0, 0, 10}));
    Transform* canvas = Canvas();
    const ScreenRect drawRect{1600, 100, 260, 260};
    Element("Draw", canvas, drawRect.center(), drawRect.size())->GetComponent<Image>()->raycastTarget = false;
    auto* gauge = Element("DrawGauge", canvas, {1800, 700}, {40, 300})->GetComponent<Image>();
    gauge->raycastTarget = false;
    gauge->type = Image::Type::Filled;
    gauge->SetFillAmount(0.f);
    // The cross starts away from the target and reaches it once the target is tapped.
    auto* cross = Element("Cross", canvas, {400, 900}, {40, 40});
    cross->GetComponent<Image>()->raycastTarget = false;
    Step();
    const Vector2 target = see.VisibleTargets().front().screen;

    BowStrategy bow;
    float wait = 0.f, fillAtRelease = -1.f;
    bool drawing = false;
    size_t seen = 0;
    const float rate = 0.5f;  // the draw fills in two seconds
    for (int frame = 0; frame < 600 && fillAtRelease < 0.f; ++frame) {
        if (drawing) gauge->SetFillAmount(std::min(1.f, gauge->fillAmount() + rate / 60.f));
        if (hand.busy()) {
        } else if (wait <= 0.f) {
            wait = bow.Play(context);
        } else {
            wait -= 1.f / 60;
        }
        Step();
        for (; seen < touches->entries.size(); ++seen) {
            const auto& e = touches->entries[seen];
            if (e.event.phase == TouchPhase::Began && glm::length(e.event.position - target) < 25.f)
                cross->GetComponent<RectTransform>()->SetScreenPosition(target);
            if (e.event.phase == TouchPhase::Began && drawRect.Contains(e.event.position)) drawing = true;
            if (e.event.phase == TouchPhase::Ended && drawing && fillAtRelease < 0.f) fillAtRelease = gauge->fillAmount();
        }
    }
    const auto downs = touches->Of(TouchPhase::Began);
    ASSERT_GE(downs.size(), 2u);
    EXPECT_LT(glm::length(downs[0].event.position - target), 25.f) << "first a tap on the target";
    ASSERT_GE(fillAtRelease, 0.f) << "the draw was never let go";
    // Twice the fill must match the cross's height fraction (here one half) within the bow's 0.1.
    EXPECT_NEAR(2.f * fillAtRelease, target.y / float(Screen::height), 0.1f);
}

}  // namespace
}  // namespace veka
