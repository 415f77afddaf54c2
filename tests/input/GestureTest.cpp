/*
 * Exercises the gesture recognisers, the on-screen joystick and the rule that lets interface
 * elements block touches, all through simulated fingers. The fixture installs the simulator and
 * the gesture service on a headless engine; tests queue finger movements, step enough frames to
 * play them, and then look at what the recognisers' callbacks noted. For swipes those notes are
 * the shared list of states and the snapshot of the last ended swipe, which tests clear between
 * rounds. Recognisers belong to the test that makes them, so a test must hold on to its pointer
 * for as long as it expects callbacks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/input/GestureService.h"
#include "platform/input/ImageGestureRecognizer.h"
#include "platform/input/InputSimulator.h"
#include "platform/input/OnScreenJoystick.h"
#include "platform/input/ScaleGestureRecognizer.h"
#include "platform/input/SwipeGestureRecognizer.h"
#include "platform/input/TapGestureRecognizer.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/HeadlessFixture.h"

namespace veka {
namespace {

class GestureTest : public test::HeadlessFixture {
protected:
    void SetUp() override {
        sim = &InputSimulator::Install(*engine);
        service = &GestureService::Install(*engine);
    }

    // The swipe set-up of the throwing missions: any direction, ends on lift, 1 to 3 touches.
    std::shared_ptr<SwipeGestureRecognizer> ThrowSwipe() {
        // The caller has to keep the returned pointer even if it never uses it: the service does
        // not keep a recogniser alive, as ARecogniserGoesWithItsOwner shows.
        auto swipe = std::make_shared<SwipeGestureRecognizer>();
        swipe->endMode = SwipeGestureRecognizerEndMode::EndWhenTouchEnds;
        swipe->minimumNumberOfTouches = 1;
        swipe->maximumNumberOfTouches = 3;
        swipe->directionThreshold = 1.f;
        swipe->minimumSpeedUnits = 1.5f;
        swipe->minimumDistanceUnits = 0.5f;
        // Each state change is logged, but the measurements are copied at Ended, because the
        // recogniser goes back to Possible once the finger is gone.
        swipe->stateUpdated = [this](GestureRecognizer& g) {
            states.push_back(g.state());
            if (g.state() == GestureRecognizerState::Ended) {
                auto& s = static_cast<SwipeGestureRecognizer&>(g);
                ended = {s.startFocus(), s.focus(), s.velocity(), s.trackedTouchCount()};
            }
        };
        service->AddGesture(swipe);
        return swipe;
    }

    // Makes a raycast target at a fixed place on the screen. The canvas is created on the first
    // call and shared by later ones.
    GameObject* Button(const char* name, Vector2 center, Vector2 size) {
        if (!canvas) {
            canvas = GameObject::Create("Canvas");
            canvas->AddComponent<Canvas>();
            canvas->AddComponent<RectTransform>();
            canvas->AddComponent<GraphicRaycaster>();
        }
        GameObject* go = GameObject::Create(name, canvas->transform());
        auto* rt = go->AddComponent<RectTransform>();
        // With both anchors in the lower left corner, the position counts from that corner and
        // sizeDelta is the full size, not a difference from the parent's.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = center;
        rt->sizeDelta = size;
        go->AddComponent<Image>();
        return go;
    }

    struct Ended {
        Vector2 start{0, 0}, focus{0, 0}, velocity{0, 0};
        int touches = 0;
    };
    InputSimulator* sim = nullptr;
    GestureService* service = nullptr;
    GameObject* canvas = nullptr;
    std::vector<GestureRecognizerState> states;
    // Empty until a swipe ends, so it also tells whether one ended at all. A test that plays
    // several swipes must reset it, or a later check could see an earlier result.
    std::optional<Ended> ended;
};

TEST_F(GestureTest, ScriptedSwipeEndsWithItsVelocitySignAndFocusPoints) {
    struct Case {
        Vector2 from, to;
        int sign;
    };
    // Screen y grows upwards: 200 to 800 must give a positive vertical velocity, and 800 to 200 a
    // negative one.
    const Case cases[] = {{{900, 200}, {960, 800}, +1}, {{900, 800}, {940, 200}, -1}};
    auto swipe = ThrowSwipe();
    for (const Case& c : cases) {
        ended.reset();
        states.clear();
        sim->Swipe(c.from, c.to, 0.2f);
        StepFrames(20);
        ASSERT_TRUE(ended);
        EXPECT_NEAR(ended->start.x, c.from.x, 0.01f);
        EXPECT_NEAR(ended->start.y, c.from.y, 0.01f);
        EXPECT_NEAR(ended->focus.x, c.to.x, 0.01f);
        EXPECT_NEAR(ended->focus.y, c.to.y, 0.01f);
        EXPECT_EQ(ended->velocity.y > 0 ? 1 : -1, c.sign);
        EXPECT_EQ(ended->touches, 1);
        // The checks below index the first two states and the last two, so a shorter list has to
        // stop the test here.
        ASSERT_GE(states.size(), 3u);
        EXPECT_EQ(states[0], GestureRecognizerState::Began);
        EXPECT_EQ(states[1], GestureRecognizerState::Executing);
        EXPECT_EQ(states.back(), GestureRecognizerState::Possible);  // reset once the finger is gone
        EXPECT_EQ(states[states.size() - 2], GestureRecognizerState::Ended);
    }
}

TEST_F(GestureTest, ThreeFingersAreTrackedTogether) {
    auto swipe = ThrowSwipe();
    // The focus is the mean of the fingers: (700 + 900 + 1100) / 3 = 900 across, and 200 + 500 =
    // 700 up at the end.
    sim->MultiSwipe({{700, 200}, {900, 200}, {1100, 200}}, {0, 500}, 0.2f);
    StepFrames(20);
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->touches, 3);
    EXPECT_NEAR(ended->start.x, 900.f, 0.01f);
    EXPECT_NEAR(ended->focus.y, 700.f, 0.01f);
}

TEST_F(GestureTest, FingersPastTheCapAreIgnoredAndTheRestStillCaptured) {
    Button("Pause", {100, 100}, {200, 200});
    auto swipe = ThrowSwipe();
    // A crowd of fingers on the blocking button, held; one more swipes in the open.
    for (int id = 1; id < int(Input::kMaxTouches) + 40; ++id) sim->Press(id, {100, 100});
    // Presses are played in successive frames, so it takes about as many frames as fingers to get
    // them all down. Those past the cap must not raise the touch count.
    StepFrames(int(Input::kMaxTouches) + 40);
    EXPECT_EQ(Input::touchCount(), int(Input::kMaxTouches));
    // Lifting one tracked finger frees one place. The new finger below needs it, so the surplus
    // fingers still held must not have taken it.
    sim->Release(1, {100, 100});
    StepFrames(1);
    sim->Swipe({960, 100}, {960, 800}, 0.2f, 500);
    StepFrames(20);
    EXPECT_TRUE(ended) << "the finger freed by a lift is taken, and the held ones stay blocked";
    // The expectation above does not stop the test, so an empty result is turned into 0 here
    // instead of being dereferenced.
    EXPECT_EQ(ended ? ended->touches : 0, 1);
}

TEST_F(GestureTest, ShortOrSlowMovesFail) {
    auto swipe = ThrowSwipe();
    // 40 pixels being a quarter inch means 160 pixels to the inch; the recogniser asks for at
    // least 0.5 inches.
    sim->Swipe({900, 200}, {900, 240}, 0.2f);  // a quarter inch
    StepFrames(20);
    EXPECT_FALSE(ended);
    // Failed comes first in the list: a move this short never reaches Began.
    EXPECT_EQ(states.front(), GestureRecognizerState::Failed);
    states.clear();
    // Long enough this time, but 1.25 inches in 3 s is about 0.42 inches a second, below the
    // minimum speed of 1.5.
    sim->Swipe({900, 200}, {900, 400}, 3.f);  // 1.25 inches in 3 s
    StepFrames(200);
    EXPECT_FALSE(ended);
}

TEST_F(GestureTest, DirectionFilterFailsTheOtherWay) {
    auto swipe = ThrowSwipe();
    swipe->direction = SwipeGestureRecognizerDirection::Up;
    // The swipe may now end while the finger is still down. The same recogniser must fail on the
    // downward move and then accept the upward one, so a failure may not stick.
    swipe->endMode = SwipeGestureRecognizerEndMode::EndImmediately;
    sim->Swipe({900, 800}, {900, 200}, 0.2f);
    StepFrames(20);
    EXPECT_FALSE(ended);
    sim->Swipe({900, 200}, {900, 800}, 0.2f);
    StepFrames(20);
    ASSERT_TRUE(ended);
    EXPECT_EQ(swipe->endDirection(), SwipeGestureRecognizerDirection::Up);
}

TEST_F(GestureTest, SwipeBeginningOverABlockingElementStartsNoGesture) {
    Button("Pause", {100, 100}, {200, 200});
    Button("PassThroughZone", {960, 100}, {200, 200});
    Button("NoPassPanel", {1500, 100}, {200, 200});
    auto swipe = ThrowSwipe();

    sim->Swipe({100, 100}, {150, 800}, 0.2f);  // the default rule: a raycast target blocks
    StepFrames(20);
    EXPECT_FALSE(ended);
    // Stronger than not ending: a blocked touch must not even produce a Failed state.
    EXPECT_TRUE(states.empty());

    // The rule of the throwing missions.
    service->SetCaptureRule([](const Touch& t, GameObject& element) {
        // Searching backwards from position 0 can match just at the start, so this is a prefix
        // test. False lets the touch through to the gestures, true blocks it, and other names fall
        // back to the default rule. Both elements swiped below are raycast targets, so the default
        // alone would block the two of them.
        if (element.name().rfind("PassThrough", 0) == 0) return false;
        if (element.name().rfind("NoPass", 0) == 0) return true;
        return GestureService::DefaultCaptureRule(t, element);
    });
    sim->Swipe({1500, 100}, {1500, 800}, 0.2f);
    StepFrames(20);
    EXPECT_FALSE(ended);
    sim->Swipe({960, 100}, {960, 800}, 0.2f);
    StepFrames(20);
    EXPECT_TRUE(ended);
}

TEST_F(GestureTest, TapsCountAndEndAtTheirFocus) {
    auto tap = std::make_shared<TapGestureRecognizer>();
    tap->numberOfTapsRequired = 2;
    int endedTaps = 0;
    Vector2 at(0, 0);
    tap->stateUpdated = [&](GestureRecognizer& g) {
        if (g.state() == GestureRecognizerState::Ended) {
            ++endedTaps;
            at = g.focus();
        }
    };
    service->AddGesture(tap);
    // A lone tap must not end a recogniser that asks for two; the pair that follows must end it
    // once.
    sim->Tap({300, 400}, 1);
    StepFrames(60);  // one tap, then too long a pause
    sim->Tap({300, 400}, 2, 0.1f);
    StepFrames(30);
    EXPECT_EQ(endedTaps, 1);
    EXPECT_EQ(at, Vector2(300, 400));
}

TEST_F(GestureTest, ATouchPressedAndLiftedWithinOneFrameIsStillATap) {
    struct Case {
        const char* name;
        int tapsRequired;
        int taps;
    };
    for (const Case c : {Case{"one quick tap", 1, 1}, Case{"two quick taps", 2, 2}}) {
        SCOPED_TRACE(c.name);
        auto tap = std::make_shared<TapGestureRecognizer>();
        tap->numberOfTapsRequired = c.tapsRequired;
        int endedTaps = 0;
        // Adds 1 when the state is Ended and 0 otherwise.
        tap->stateUpdated = [&](GestureRecognizer& g) { endedTaps += g.state() == GestureRecognizerState::Ended; };
        service->AddGesture(tap);
        for (int i = 0; i < c.taps; ++i) {
            // Keeps the taps apart: without the pause the next press would follow the lift
            // directly.
            if (i > 0) sim->Wait(0.1f);
            sim->Press(0, {300, 400});
            // Puts the lift into the frame of the press. Otherwise it would be played in a later
            // frame and the case under test would not arise.
            sim->SameFrame();
            sim->Release(0, {300, 400});
        }
        StepFrames(30);
        EXPECT_EQ(endedTaps, 1);
        // The callback refers to a counter local to this round, so the recogniser has to leave the
        // service before the next round starts.
        service->RemoveGesture(tap.get());
    }
}

TEST_F(GestureTest, PinchAndSpreadReportScaleAndFocus) {
    auto pinch = std::make_shared<ScaleGestureRecognizer>();
    pinch->thresholdUnits = 0.05f;
    std::vector<float> multipliers;
    pinch->stateUpdated = [&](GestureRecognizer& g) {
        if (g.state() == GestureRecognizerState::Executing) multipliers.push_back(static_cast<ScaleGestureRecognizer&>(g).scaleMultiplier());
    };
    service->AddGesture(pinch);
    sim->Pinch({960, 540}, 200, 600, 0.3f);
    StepFrames(10);
    // The full spread from 200 to 600 is a ratio of 3; the bound of 1.5 leaves room for a reading
    // taken after 10 frames.
    EXPECT_GT(pinch->scale(), 1.5f);
    EXPECT_NEAR(pinch->focusX(), 960.f, 0.01f);
    StepFrames(20);
    ASSERT_FALSE(multipliers.empty());
    // The multiplier is the change reported with one update, so it stays above 1 throughout a
    // spread and below 1 throughout a pinch.
    for (float m : multipliers) EXPECT_GT(m, 1.f);
    multipliers.clear();
    sim->Pinch({960, 540}, 600, 200, 0.3f, 90.f);
    StepFrames(30);
    ASSERT_FALSE(multipliers.empty());
    for (float m : multipliers) EXPECT_LT(m, 1.f);
}

// Fills in points between corners. Each segment leaves out its end, which the next segment starts
// with, and the final corner is added last: three corners give 2 × 10 + 1 = 21 points with no
// duplicates. At least one corner is required.
std::vector<Vector2> Stroke(std::initializer_list<Vector2> corners, int perSegment = 10) {
    std::vector<Vector2> out;
    const std::vector<Vector2> c(corners);
    for (size_t i = 0; i + 1 < c.size(); ++i)
        for (int k = 0; k < perSegment; ++k) out.push_back(c[i] + (c[i + 1] - c[i]) * (float(k) / float(perSegment)));
    out.push_back(c.back());
    return out;
}

TEST_F(GestureTest, ShapeRecogniserMatchesStoredTemplatesAndDrawsTheStroke) {
    auto shape = std::make_shared<ImageGestureRecognizer>();
    shape->AddTemplate("L", Stroke({{0, 100}, {0, 0}, {60, 0}}));
    shape->AddTemplate("V", Stroke({{0, 100}, {50, 0}, {100, 100}}));
    std::string matched = "?";
    shape->stateUpdated = [&](GestureRecognizer& g) {
        if (g.state() == GestureRecognizerState::Ended) matched = static_cast<ImageGestureRecognizer&>(g).matchedName();
    };
    service->AddGesture(shape);

    sim->Draw(Stroke({{500, 700}, {500, 300}, {740, 300}}));  // a bigger L elsewhere
    StepFrames(40);
    EXPECT_EQ(matched, "L");
    // A copy, because the later strokes replace the recogniser's image while this one is still
    // needed as a template.
    const ShapeImage img = shape->image();
    // 400 × 240 pixels fitted to 16 rows: the upright in column 3, the foot along the bottom row.
    EXPECT_TRUE(img.Get(3, 0));
    // Row 0 is the top. The width scales to 240 × 16 / 400 = 9.6 columns, centred with 3.2 free on
    // either side, so the foot runs from column 3 to column 12 and column 0 stays empty.
    EXPECT_TRUE(img.Get(3, 15));
    EXPECT_TRUE(img.Get(12, 15));
    EXPECT_FALSE(img.Get(12, 0));
    EXPECT_FALSE(img.Get(0, 15));
    EXPECT_NE(img.RowCode().find("0x"), std::string::npos);

    sim->Draw(Stroke({{500, 300}, {700, 300}}));  // a dash is neither
    StepFrames(40);
    // An unmatched stroke still ends the gesture, with an empty name; had the callback not run,
    // the "L" from before would remain.
    EXPECT_EQ(matched, "");

    // Picture templates match by shared pixels.
    shape->ClearTemplates();
    shape->AddImageTemplate("L", img);
    // The same 400 × 240 L at another place, so it must reduce to the stored picture. With the
    // stroke templates cleared, just that picture can supply the name.
    sim->Draw(Stroke({{100, 500}, {100, 100}, {340, 100}}));
    StepFrames(40);
    EXPECT_EQ(matched, "L");
}

TEST_F(GestureTest, JoystickDeflectsWithinTheUnitCircle) {
    GameObject* pad = Button("Joystick", {200, 200}, {200, 200});
    auto* stick = pad->AddComponent<OnScreenJoystick>();
    std::vector<Vector2> amounts;
    stick->JoystickExecuted = [&](OnScreenJoystick&, Vector2 v) { amounts.push_back(v); };
    Step();
    sim->Press(3, {200, 200});
    sim->Move(3, {250, 200});
    sim->Move(3, {500, 200});  // beyond the rim
    StepFrames(4);
    // The finger is 300 pixels from the centre of a pad 200 wide, yet the value stops at 1.
    EXPECT_NEAR(stick->value().x, 1.f, 1e-4f);
    EXPECT_NEAR(stick->value().y, 0.f, 1e-4f);
    ASSERT_GE(amounts.size(), 2u);
    // The first report comes from the press at the centre, before the finger has moved.
    EXPECT_NEAR(amounts.front().x, 0.f, 1e-4f);
    sim->Release(3, {500, 200});
    StepFrames(3);
    EXPECT_EQ(stick->value(), Vector2(0, 0));
    // Letting go must also be reported, with a zero amount, so that a listener which keeps the
    // last value stops.
    EXPECT_EQ(amounts.back(), Vector2(0, 0));
}

TEST_F(GestureTest, ARecogniserGoesWithItsOwner) {
    auto swipe = ThrowSwipe();
    EXPECT_EQ(service->gestureCount(), 1u);
    // Drops the last owning pointer. The count is read after a frame, which gives the service the
    // chance to drop its entry.
    swipe.reset();
    Step();
    EXPECT_EQ(service->gestureCount(), 0u);
    sim->Swipe({900, 200}, {960, 800}, 0.2f);
    StepFrames(20);  // no callback into a gone recogniser
    EXPECT_FALSE(ended);
}

}  // namespace
}  // namespace veka
