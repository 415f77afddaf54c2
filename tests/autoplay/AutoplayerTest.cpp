/*
 * Drives the autoplayer in the headless engine and judges it by the touches that reach the game.
 * The first tests let the installed autoplayer play a whole practice mission until the watch
 * reports its end. The strategy tests call a strategy's Play themselves in a bare scene, and let
 * frames pass for the wait it returns before they call again. In both kinds a touch log numbers
 * the frames, and the press and the lift with the same index are read as one gesture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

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

// Plays whole missions: the tests install their systems, load the room and step until the watch
// sees the end.
class AutoplayerTest : public test::AutoplayFixture {
protected:
    /// Frames until the watched mission ends (at most `limit`).
    int PlayUntilEnd(MissionWatch& watch, int limit = 6000) {
        int frames = 0;
        while (!watch.missionEnded() && frames < limit) {
            Step();
            ++frames;
        }
        // A count equal to the limit does not tell a mission that ended on the last frame from one
        // that never ended, so callers assert missionEnded() before they read the report.
        return frames;
    }
};

// Projects p onto the line through a and b and clamps the fraction, so a point beyond an end is
// measured to that end. With a (0,0), b (10,0) and p (13,4) the fraction is 1.3, clamped to 1, and
// the distance is 5 rather than 4. The two ends must differ, since the squared length of ab is the
// divisor.
float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
    return glm::length(p - (a + ab * t));
}

TEST_F(AutoplayerTest, ClicksThroughThePracticeRoomLikeAPlayer) {
    auto& watch = MissionWatch::Install(*engine);
    Autoplayer::Install(*engine, 1.f, 3, 1.f / 60);
    auto* touches = engine->AddSystem(std::make_unique<test::TouchLog>());
    // The watch, the player and the log are in place before the room loads, so the mission's first
    // touches are counted too.
    LoadPractice();
    PlayUntilEnd(watch);
    ASSERT_TRUE(watch.missionEnded());
    EXPECT_EQ(watch.report().ending, "WIN");
    EXPECT_EQ(watch.report().hits, 10);
    EXPECT_EQ(watch.report().score, 1000);
    // Only taps: each press lifted where it went down, the next frame.
    const auto downs = touches->Of(TouchPhase::Began), ups = touches->Of(TouchPhase::Ended);
    // The loop below reads both lists with one index, so unequal lengths must stop the test here.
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
    // The point is taken from the camera's own position and direction, so it falls on the middle
    // of the screen wherever the room's camera stands.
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
        // A tap lifts one frame after its press, so a gap under three frames is left out: pressed
        // at 100 and lifted at 101 is a tap, lifted at 103 is a flick.
        if (ups[i].frame - downs[i].frame < 3) continue;  // a tap (the tutorial, the finish)
        ++swipes;
        EXPECT_LT(downs[i].event.position.y, 0.15f * float(Screen::height)) << "a flick starts low";
        EXPECT_LT(glm::length(ups[i].event.position - middle), 25.f) << "and ends on the target";
    }
    // Checked after the loop, because a mission played with taps alone would skip the expectations
    // inside it.
    EXPECT_EQ(swipes, 10);
}

// Gives a strategy what it needs to play by hand: a bare scene with a camera and an empty mission,
// to which the tests add their targets.
class StrategyTest : public test::AutoplayFixture {
protected:
    // The bare scene's setup does nothing, so the camera and the mission have to be made here,
    // once it is loaded.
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
    // Built from see, skill, random and hand, so it must stay declared after them: members are
    // initialised in the order of their declaration.
    PlayContext context;
    // The engine owns the log; this pointer just reads it.
    test::TouchLog* touches = nullptr;
    GameplayManager* gameplay = nullptr;
};

TEST_F(StrategyTest, ASwordSlideCrossesTheTargetAndRunsWellPastIt) {
    gameplay->targets.emplace_back(Target({1, 1, 10}));
    Step();
    // Neither the camera nor the target moves, so one reading serves all five slides.
    const Vector2 target = see.VisibleTargets().front().screen;
    SlideStrategy slide;
    for (int i = 0; i < 20 && touches->Of(TouchPhase::Began).size() < 5; ++i) {
        const float wait = slide.Play(context);
        EXPECT_GT(wait, 0.f);
        // Runs a little past the wait asked for, so that the slide's lift is logged before the
        // next Play and before the counts are compared.
        RunFor(wait + 0.05f);
    }
    const auto downs = touches->Of(TouchPhase::Began), ups = touches->Of(TouchPhase::Ended);
    ASSERT_EQ(downs.size(), 5u);
    ASSERT_EQ(ups.size(), 5u);
    const float h = float(Screen::height);
    for (size_t i = 0; i < downs.size(); ++i) {
        // The slide is taken as the straight line from press to lift.
        EXPECT_LT(DistanceToSegment(target, downs[i].event.position, ups[i].event.position), 20.f);
        EXPECT_GE(glm::length(ups[i].event.position - downs[i].event.position), slide.length * h);
        // The blade cuts what it leaves: both ends are clear of the target.
        EXPECT_GT(glm::length(downs[i].event.position - target), slide.overshoot * h * 0.9f);
        EXPECT_GT(glm::length(ups[i].event.position - target), slide.overshoot * h * 0.9f);
    }
}

struct LineCase {
    const char* name;
    Vector3 step;  // between the lined-up targets, world units at 10 in front of the camera
};

// StrategyTest is already a test fixture, so just the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class SlideLines : public StrategyTest, public testing::WithParamInterface<LineCase> {};

TEST_P(SlideLines, APractisedPlayerCutsThreeLinedUpTargetsInOneSlide) {
    const Vector3 step = GetParam().step;
    // For the row this gives x = -1.2, 0 and 1.2 at depth 10, with the middle target straight
    // ahead.
    for (int k = -1; k <= 1; ++k) gameplay->targets.emplace_back(Target(Vector3(0, 0, 10) + step * float(k)));
    gameplay->targets.emplace_back(Target({-3.5f, 2.5f, 10}));  // off the line
    Step();
    std::vector<Vector2> lined;
    for (const auto& t : see.VisibleTargets()) lined.push_back(t.screen);
    // All four must be in view, or the count of crossed targets would say nothing about the choice
    // made.
    ASSERT_EQ(lined.size(), 4u);
    SlideStrategy slide;
    // Play may return a wait without touching, so it gets up to five calls; the loop ends after
    // the first press, which leaves one slide to look at.
    for (int i = 0; i < 5 && touches->Of(TouchPhase::Began).empty(); ++i) RunFor(slide.Play(context) + 0.05f);
    const auto downs = touches->Of(TouchPhase::Began), ups = touches->Of(TouchPhase::Ended);
    ASSERT_EQ(downs.size(), 1u);
    ASSERT_EQ(ups.size(), 1u);
    int crossed = 0;
    for (const Vector2& t : lined)
        if (DistanceToSegment(t, downs[0].event.position, ups[0].event.position) < 20.f) ++crossed;
    // The target off the line is counted as well, so a slide that passes all four fails just as
    // one that passes two.
    EXPECT_EQ(crossed, 3);
}

// The names become the last part of the test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, SlideLines,
                         testing::Values(LineCase{"Row", {1.2f, 0, 0}}, LineCase{"Stack", {0, 1.2f, 0}},
                                         LineCase{"Slope", {1.f, 1.f, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StrategyTest, ARiderWaitsForMoreToLineUpUntilTheTargetIsAboutToGoAndLeadsIt) {
    test::TestTarget* target = Target({2, 0, 10});
    gameplay->targets.emplace_back(target);
    Step();
    SlideStrategy slide;
    slide.holdSeconds = 0.6f;
    // The target rolls to the left, as on rails; it is not cut here, so the first slide is the one looked at.
    const Vector3 speed(-5.f, 0, 0);
    float wait = 0.f;
    std::vector<Vector2> where;  // the target on the screen at each step
    int64_t firstTouchStep = -1;
    for (int frame = 0; frame < 400 && touches->Of(TouchPhase::Ended).empty(); ++frame) {
        target->transform()->SetPosition(target->transform()->position() + speed / 60.f);
        // The wait runs down while the hand is idle, because a busy hand ends the condition before
        // the subtraction. It starts at zero, so the first frame already asks the strategy.
        if (!hand.busy() && (wait -= 1.f / 60) <= 0.f) wait = slide.Play(context);
        Step();
        const auto& shown = see.VisibleTargets();
        where.push_back(shown.empty() ? Vector2(-1.f) : shown.front().screen);
        if (firstTouchStep < 0 && !touches->entries.empty()) firstTouchStep = frame;
    }
    const auto downs = touches->Of(TouchPhase::Began);
    ASSERT_EQ(downs.size(), 1u);
    // From step 1 on, where holds the two entries that the speed below is measured from.
    ASSERT_GE(firstTouchStep, 1);
    // The log also counted the step taken before the loop, so its frames run ahead. If log frame
    // 41 shows up at step 40, the offset is 1 and log frame 45 belongs to where[44].
    const int64_t offset = touches->entries.front().frame - firstTouchStep;
    // It waited until the target had about the hold left before leaving the screen.
    const float pixelsPerFrame = glm::length(where[1] - where[0]);
    ASSERT_GT(pixelsPerFrame, 0.f);
    // At a fixed depth the target crosses the screen at a steady speed, so two steps give it. With
    // x at 300 and 10 pixels a frame, 30 frames or 0.5 seconds are left.
    const float secondsLeft = where[size_t(firstTouchStep)].x / pixelsPerFrame / 60.f;
    EXPECT_LT(secondsLeft, slide.holdSeconds + 0.1f);
    EXPECT_GT(secondsLeft, 0.2f);
    // The finger meets the target where it has rolled to, not where it was seen.
    float nearest = 1e9f;
    for (size_t i = 0; i + 1 < touches->entries.size(); ++i) {
        const auto& a = touches->entries[i];
        const auto& b = touches->entries[i + 1];
        const auto step = size_t(b.frame - offset);
        // Compares the finger's path over one log interval with the target at that interval's end.
        // A slide aimed at an old position would miss by the distance rolled since: five frames at
        // 10 pixels are 50.
        if (step < where.size()) nearest = std::min(nearest, DistanceToSegment(where[step], a.event.position, b.event.position));
    }
    EXPECT_LT(nearest, 8.f);
}

TEST_F(StrategyTest, TheBowLocksOnATargetThenLetsGoWhenTheDrawMatchesTheCross) {
    gameplay->targets.emplace_back(Target({0, 0, 10}));
    Transform* canvas = Canvas();
    const ScreenRect drawRect{1600, 100, 260, 260};
    // The images take no touches. The loop below plays the game's part itself, from the touch log.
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
        // While the hand is moving, Play is not called and the wait does not run down.
        if (hand.busy()) {
        } else if (wait <= 0.f) {
            wait = bow.Play(context);
        } else {
            wait -= 1.f / 60;
        }
        Step();
        // The index outlives the frame, so a logged touch is handled once.
        for (; seen < touches->entries.size(); ++seen) {
            const auto& e = touches->entries[seen];
            if (e.event.phase == TouchPhase::Began && glm::length(e.event.position - target) < 25.f)
                cross->GetComponent<RectTransform>()->SetScreenPosition(target);
            if (e.event.phase == TouchPhase::Began && drawRect.Contains(e.event.position)) drawing = true;
            // The lift of the first tap does not count, since drawing is still false then; the
            // first lift after the press on the draw is the release.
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
