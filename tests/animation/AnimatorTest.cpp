/*
 * Drives the Animator headlessly through small JSON controllers and checks state changes,
 * key-frame events, sampled tracks, log messages and parse errors. The fixture registers
 * Receiver's handlers, parses kPanel and builds the chain Panel, Child, Marker, with the animator
 * and receiver both on Panel. A test then sets parameters or calls Play, advances the clock with
 * Step, StepFrames or RunFor, and reads the receiver's counters, the transforms or the log.
 * Expected numbers follow from the key times, lengths and speeds in the JSON, so a change to
 * kPanel shifts the timings in several tests. The last two tests need no scene and exercise only
 * parsing and loading.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/animation/AnimationEvents.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/services/ContentFile.h"
#include "platform/ui/CanvasGroup.h"
#include "support/HeadlessFixture.h"

namespace veka {
namespace {

// A panel that appears on "Appear": the clip raises "OnAppearMid" half-way and "EndAppear" at its end,
// moves a child, fades the panel and switches a marker on.
const char* kPanel = R"({
  "parameters": [{"name": "Appear", "type": "trigger"}, {"name": "Hide", "type": "trigger"},
                 {"name": "Speed", "type": "float", "default": 1}, {"name": "Open", "type": "bool"}],
  "clips": {
    "Idle": {"length": 1, "loop": true},
    "Appear": {"length": 1,
      "tracks": [
        {"path": "Child", "property": "position", "keys": [[0, [0, 0, 0]], [1, [10, 0, 0]]]},
        {"property": "alpha", "keys": [[0, 0], [1, 1]]},
        {"path": "Child/Marker", "property": "active", "keys": [[0, false], [0.75, true]]}],
      "events": [{"time": 0.5, "function": "OnAppearMid"}, {"time": 1, "function": "EndAppear"}]},
    "Shown": {"length": 2, "loop": true, "events": [{"time": 0, "function": "OnLap"}]}
  },
  "layers": [{"name": "Base", "default": "Idle", "states": [
    {"name": "Idle", "clip": "Idle", "transitions": [{"to": "Appear", "conditions": [{"parameter": "Appear"}]}]},
    {"name": "Appear", "clip": "Appear", "speedParameter": "Speed",
     "transitions": [{"to": "Shown", "exitTime": 1}]},
    {"name": "Shown", "clip": "Shown",
     "transitions": [{"to": "Idle", "conditions": [{"parameter": "Open", "mode": "ifNot"}, {"parameter": "Hide"}]}]}
  ]}]
})";

// Counts the calls that animation events make. It sits on the same object as the Animator, which
// is where these tests expect the events to arrive.
struct Receiver : Component {
    int mid = 0, end = 0, laps = 0;
    // Both stay at -1 until OnAppearMid runs; each call then overwrites them with the two clocks
    // of its own frame.
    double midAtReal = -1, midAtGame = -1;
    void OnAppearMid() {
        ++mid;
        midAtReal = Time::unscaledTime;
        midAtGame = Time::time;
    }
    void EndAppear() { ++end; }
    void OnLap() { ++laps; }
};

class AnimatorTest : public test::HeadlessFixture {
protected:
    // The handlers are registered again for every test, which also undoes a test that registered
    // its own handler under one of these names.
    void SetUp() override {
        AnimationSystem::Install(*engine);
        AnimationEvents::Register<Receiver>("OnAppearMid", &Receiver::OnAppearMid);
        AnimationEvents::Register<Receiver>("EndAppear", &Receiver::EndAppear);
        AnimationEvents::Register<Receiver>("OnLap", &Receiver::OnLap);
        // The second argument is the name that parse errors report, as
        // DamagedControllersNameTheFileAndThePlace checks; here it is only a label and no such
        // file is read.
        controller = AnimatorController::Parse(kPanel, "panel.json");
        panel = GameObject::Create("Panel");
        child = GameObject::Create("Child", panel->transform());
        marker = GameObject::Create("Marker", child->transform());
        // Starts switched off, matching the first key of the "active" track, so a marker found on
        // later was switched on by the animation.
        marker->SetActive(false);
        group = panel->AddComponent<CanvasGroup>();
        receiver = panel->AddComponent<Receiver>();
        animator = panel->AddComponent<Animator>();
        animator->SetController(controller);
    }

    std::shared_ptr<AnimatorController> controller;
    GameObject *panel = nullptr, *child = nullptr, *marker = nullptr;
    CanvasGroup* group = nullptr;
    Receiver* receiver = nullptr;
    Animator* animator = nullptr;
};

// The clip's event lies at 0.5 s, so the real wait is 0.5 / (speed * speedParameter * timeScale),
// with timeScale left out in UnscaledTime mode. For example, speed 2 at scale 0.5 gives 0.5 / 2 =
// 0.25 s unscaled, while speed 1 at scale 0.5 in Normal mode gives 1.0 s.
TEST_F(AnimatorTest, TriggerTransitionCallsKeyFrameEventAtItsTimeUnderSpeedAndTimeScale) {
    struct Case {
        float speed, speedParameter, timeScale;
        AnimatorUpdateMode mode;
        double expectedReal;  // seconds after the trigger
    };
    const Case cases[] = {
        {1, 1, 1, AnimatorUpdateMode::Normal, 0.5},
        {2, 1, 1, AnimatorUpdateMode::Normal, 0.25},
        {1, 0.5f, 1, AnimatorUpdateMode::Normal, 1.0},
        {1, 1, 0.5f, AnimatorUpdateMode::Normal, 1.0},
        {2, 1, 0.5f, AnimatorUpdateMode::UnscaledTime, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " param " << c.speedParameter << " scale " << c.timeScale);
        // The previous case left the animator in a later state, and only Idle has a transition on
        // "Appear", so each case must begin there.
        animator->Play("Idle", 0, 0.f);
        receiver->mid = 0;
        animator->speed = c.speed;
        animator->SetFloat("Speed", c.speedParameter);
        animator->updateMode = c.mode;
        Time::timeScale = c.timeScale;
        Step();
        // Taken after a frame has run with the new settings and just before the trigger, so the
        // difference below covers only the wait for the event.
        const double start = Time::unscaledTime;
        animator->SetTrigger("Appear");
        // Stops 0.03 s short of the expected moment to show that the event is not early; the next
        // 0.06 s carries the clock 0.03 s past it.
        RunFor(float(c.expectedReal) - 0.03f);
        EXPECT_EQ(receiver->mid, 0);
        RunFor(0.06f);
        // Fatal on purpose: midAtReal is not reset between cases, so without a fresh call the next
        // check would compare the previous case's time.
        ASSERT_EQ(receiver->mid, 1);
        // The event fires on the first frame whose time reaches it.
        EXPECT_NEAR(receiver->midAtReal - start, c.expectedReal, 1.0 / 60 + 1e-6);
        // The time scale is global, so the last case's value would otherwise outlast the loop.
        Time::timeScale = 1.f;
    }
}

// The offset is a fraction of the clip's length: 0.25 of 4 s samples the clip at 1 s, half-way
// between x = 0 at 0 s and x = 8 at 2 s, which gives 4.
TEST_F(AnimatorTest, ACycleOffsetParameterShiftsWhereALoopIsSampledAndAZeroSpeedHoldsIt) {
    const auto patrol = AnimatorController::Parse(R"({
      "parameters": [{"name": "Phase", "type": "float"}, {"name": "Pace", "type": "float", "default": 1}],
      "clips": {"Walk": {"length": 4, "loop": true,
        "tracks": [{"property": "position", "keys": [[0, [0, 0, 0]], [2, [8, 0, 0]], [4, [0, 0, 0]]]}]}},
      "layers": [{"name": "Patrol", "default": "Walk", "states": [
        {"name": "Walk", "clip": "Walk", "speedParameter": "Pace", "cycleOffsetParameter": "Phase"}]}]
    })", "patrol.json");
    animator->SetController(patrol);
    animator->SetFloat("Phase", 0.25f);
    // A frame this short moves the walk by only 4 units/s * 0.0001 s = 0.0004, so the position
    // checked next comes from the offset alone.
    Step(1e-4f);
    EXPECT_NEAR(panel->transform()->localPosition().x, 4.f, 0.01f);
    animator->SetFloat("Pace", 0.f);
    // A speed parameter of zero freezes the state's time but not the sampling: a full second later
    // the panel is still at 4.
    RunFor(1.f);
    EXPECT_NEAR(panel->transform()->localPosition().x, 4.f, 0.01f);
    animator->SetFloat("Pace", 1.f);
    // One second at normal pace goes from 1 s to 2 s in the clip, the turning point at x = 8. The
    // tolerance of 0.2 is worth 0.05 s of walking, a few frames.
    RunFor(1.f);
    EXPECT_NEAR(panel->transform()->localPosition().x, 8.f, 0.2f);
    // The offset has to come from a float parameter; naming a bool one is refused at parse time,
    // not when the state first plays.
    EXPECT_THROW(AnimatorController::Parse(R"({"parameters": [{"name": "Phase", "type": "bool"}], "clips": {"W": {"length": 1}},
      "layers": [{"states": [{"name": "W", "clip": "W", "cycleOffsetParameter": "Phase"}]}]})", "bad.json"), ContentError);
}

// Appear has no condition on its way out, only an exit time of 1, so it leads to Shown by itself
// when its 1 s clip has finished.
TEST_F(AnimatorTest, ExitTimeLeadsOnAndLoopsRaiseTheirEventsEachLap) {
    animator->SetTrigger("Appear");
    RunFor(0.5f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Appear"));
    // A state answers to its bare name and also to its layer's name, a dot and its own name.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base.Appear"));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 0.02f);
    // Now about 1.1 s after the trigger: the clip ended at 1 s, raising EndAppear, and Shown has
    // been playing for about 0.1 s.
    RunFor(0.6f);
    EXPECT_EQ(receiver->end, 1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Shown"));
    // Brings Shown to about 4.1 s of its 2 s loop. The 0.1 s left over keeps the lap at 4 s clear
    // of frame rounding.
    RunFor(4.0f);
    EXPECT_EQ(receiver->laps, 3);  // at 0, 2 and 4 seconds into the loop
    EXPECT_FALSE(animator->GetTrigger("Appear"));  // used up by its transition
}

// Leaving Shown needs both conditions at once, Open false and Hide set. While Open is true the
// trigger stays pending and is not dropped at the end of a frame.
TEST_F(AnimatorTest, TriggerWaitsUntilATransitionUsesItOrItIsReset) {
    animator->Play("Shown", 0, 0.f);
    animator->SetBool("Open", true);
    animator->SetTrigger("Hide");
    StepFrames(10);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Shown"));
    animator->SetBool("Open", false);
    // One frame is enough, because Hide was still set from ten frames earlier.
    Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    animator->SetTrigger("Appear");
    // Withdrawn before any frame runs, so Idle's transition never sees the trigger.
    animator->ResetTrigger("Appear");
    StepFrames(5);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

// Half-way through the 1 s clip the position track from 0 to 10 gives 5 and the alpha track from 0
// to 1 gives 0.5. The "active" track does not blend: it keeps false until its key at 0.75.
TEST_F(AnimatorTest, TracksDriveChildPositionGroupAlphaAndActive) {
    animator->Play("Appear", 0, 0.f);
    RunFor(0.5f);
    // At 10 units per second, 0.2 allows for 0.02 s, slightly more than one frame at 60 per
    // second.
    EXPECT_NEAR(child->transform()->localPosition().x, 5.f, 0.2f);
    EXPECT_NEAR(group->alpha(), 0.5f, 0.02f);
    EXPECT_FALSE(marker->activeSelf());
    // Moves the clip to about 0.8 s, just past the key that switches the marker on.
    RunFor(0.3f);
    EXPECT_TRUE(marker->activeSelf());
}

// The third argument is a fraction of the clip. Starting at 0.6 puts the event at 0.5 behind the
// start, so it is not raised late when the clip moves on to 0.8.
TEST_F(AnimatorTest, PlayJumpsToANormalisedTimeAndSkipsEarlierEvents) {
    animator->Play("Appear", 0, 0.6f);
    // No frame has run since Play, so the state change must be visible at once.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Appear"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 1.f);
    RunFor(0.2f);
    EXPECT_EQ(receiver->mid, 0);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.8f, 0.02f);
    // The default time keeps a state that is already playing.
    animator->Play("Appear");
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.8f, 0.02f);
}

TEST_F(AnimatorTest, UnknownTriggersAndStatesAreIgnoredAndLoggedOncePerName) {
    for (int i = 0; i < 3; ++i) {
        animator->SetTrigger("Disappear");
        animator->Play("Missing");
        // The wrong type gets a message of its own that mentions "float", which is why it is
        // counted apart from the unknown names.
        animator->SetFloat("Appear", 1.f);  // a trigger is not a float
    }
    // A second unknown trigger still gets its line: the limit is one message per name, not one for
    // all triggers.
    animator->SetTrigger("Stop");
    EXPECT_EQ(log->Count("\"Disappear\""), 1u);
    EXPECT_EQ(log->Count("\"Missing\""), 1u);
    EXPECT_EQ(log->Count("\"Stop\""), 1u);
    EXPECT_EQ(log->Count("float \"Appear\""), 1u);
    Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    // Without a controller (a missing or damaged file) nothing plays, but whoever waits for the end of the
    // trigger's animation hears it at the next frame: the flow goes on, and the log says so once.
    GameObject* bareObject = GameObject::Create("Bare");
    auto* bareReceiver = bareObject->AddComponent<Receiver>();
    auto* bare = bareObject->AddComponent<Animator>();
    bare->SetTrigger("Appear");
    // Each SetTrigger counts as a separate wait, so two calls lead to two EndAppear calls,
    // although the log mentions the trigger once.
    bare->SetTrigger("Appear");
    bare->Play("Idle", 0, 0.f);
    // Nothing is raised inside SetTrigger itself; a caller can finish its own work before the
    // handler runs.
    EXPECT_EQ(bareReceiver->end, 0);
    Step();
    EXPECT_EQ(bareReceiver->end, 2);
    EXPECT_EQ(bareReceiver->mid, 0) << "only the start and end points are raised";
    EXPECT_EQ(log->Count("no controller: trigger \"Appear\" plays nothing"), 1u);
    // The waits are used up by the first frame, so another frame must not raise them again.
    Step();
    EXPECT_EQ(bareReceiver->end, 2);
}

// At speed 0.01 the event at 1.5 s would take 150 s to come up. The animator raises it after a
// bounded wait based on the longest clip: twice 1.5 s is 3 s, plus a margin that must end between
// 3.5 s and 4.1 s for the checks here to pass.
TEST_F(AnimatorTest, AnEndPointTheClipNeverReachesIsRaisedAfterABoundedWait) {
    // A damaged controller: the appear state crawls, so its clip does not reach "EndAppear" for minutes.
    auto stuck = AnimatorController::Parse(R"({
      "parameters": [{"name": "Appear", "type": "trigger"}],
      "clips": {"Idle": {"length": 1}, "Appear": {"length": 1.5, "events": [{"time": 1.5, "function": "EndAppear"}]}},
      "layers": [{"states": [
        {"name": "Idle", "clip": "Idle", "transitions": [{"to": "Appear", "conditions": [{"parameter": "Appear"}]}]},
        {"name": "Appear", "clip": "Appear", "speed": 0.01}]}]})",
                                           "stuck.json");
    animator->SetController(stuck);
    animator->SetTrigger("Appear");
    RunFor(3.5f);  // under twice the longest clip plus the margin
    EXPECT_EQ(receiver->end, 0);
    RunFor(0.6f);
    EXPECT_EQ(receiver->end, 1);
    EXPECT_EQ(log->Count("did not reach \"EndAppear\""), 1u);
    // Long enough for a second wait of the same length to run out, if the first had not been
    // cleared.
    RunFor(5.f);
    EXPECT_EQ(receiver->end, 1) << "raised once";

    // A clip that plays on raises its point itself, once, and a reset trigger awaits nothing.
    animator->SetController(controller);
    animator->SetTrigger("Appear");
    RunFor(5.f);
    // One more than before: the clip raised the event at its end, and the wait did not add a
    // second call.
    EXPECT_EQ(receiver->end, 2);
    // Shown has no transition on "Appear", so the clip holding EndAppear cannot start from here;
    // only a wait left over from the trigger could raise it, and the reset has to cancel that.
    animator->Play("Shown", 0, 0.f);
    animator->SetTrigger("Appear");
    animator->ResetTrigger("Appear");
    RunFor(5.f);
    EXPECT_EQ(receiver->end, 2);
}

// With frames of 0.25 s the lap is sampled at 0.25, 0.5, 0.75 and then at its wrapped start, never
// between 0.95 and 1. The exit test must therefore look at the span covered by a frame and not
// only at where the frame ends.
TEST_F(AnimatorTest, AnExitPointSteppedOverInALoopIsStillReached) {
    // Frames longer than the gap between the exit point and the loop's end wrap past it.
    auto looping = AnimatorController::Parse(R"({
      "clips": {"Lap": {"length": 1, "loop": true}},
      "layers": [{"states": [{"name": "Lap", "clip": "Lap", "transitions": [{"to": "Done", "exitTime": 0.95}]},
                             {"name": "Done"}]}]})",
                                             "loop.json");
    animator->SetController(looping);
    // The limit of 200 frames turns a missed exit into a failed check below instead of an endless
    // loop.
    for (int i = 0; i < 200 && !animator->GetCurrentAnimatorStateInfo(0).IsName("Done"); ++i) Step(0.25f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Done"));
}

TEST_F(AnimatorTest, EventThatDeactivatesTheAnimatorStopsTheRestOfTheFrame) {
    // Takes the place of the handler from SetUp for this name, using the form that also receives
    // the event's key. If both ran, mid would be 2 below.
    AnimationEvents::Register<Receiver>("OnAppearMid", std::function<void(Receiver&, const AnimationEventKey&)>(
                                                           [](Receiver& r, const AnimationEventKey&) {
                                                               ++r.mid;
                                                               r.gameObject()->SetActive(false);
                                                           }));
    animator->Play("Appear", 0, 0.f);
    // One huge frame crosses both events; the first one switches the panel off.
    Time::maximumDeltaTime = 2.f;
    // Spans the events at 0.5 s and at 1 s in a single frame; the raised limit above keeps the
    // frame from being cut shorter.
    Step(1.5f);
    EXPECT_EQ(receiver->mid, 1);
    EXPECT_EQ(receiver->end, 0);
    // Reactivated, the animator starts over in its default state.
    panel->SetActive(true);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

// An error must name the file and the spot in it, written as a path such as
// /layers/0/states/0/clip, so that a content author can find the entry.
TEST(AnimatorControllerTest, DamagedControllersNameTheFileAndThePlace) {
    struct Case {
        const char* json;
        const char* where;
    };
    // Covers unknown states and clips, a comparison on a trigger, a key at 2 s in a 1 s clip, and
    // values out of range. In the SwitchScene case an exit time of 0.5 means 0.5 * 0.35 = 0.175 s,
    // before the event at 0.35 s, so the state could leave without raising it.
    const Case cases[] = {
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}]}]})",
         "/layers/0/states/0/transitions/0/to"},
        {R"({"layers": [{"states": [{"name": "A", "clip": "Nope"}]}]})", "/layers/0/states/0/clip"},
        {R"({"parameters": [{"name": "T", "type": "trigger"}],
             "layers": [{"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "T", "mode": "greater"}]}]}]}]})",
         "/layers/0/states/0/transitions/0/conditions/0"},
        {R"({"clips": {"C": {"length": 1, "tracks": [{"property": "scale", "keys": [[2, [1, 1, 1]]]}]}},
             "layers": [{"states": [{"name": "A", "clip": "C"}]}]})",
         "/clips/C/tracks/0/keys/0/0"},
        {R"({"layers": []})", "/layers"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A", "exitTime": 1e30}]}]}]})",
         "/layers/0/states/0/transitions/0/exitTime"},
        {R"({"layers": [{"states": [{"name": "A", "speed": 0}]}]})", "/layers/0/states/0/speed"},
        {R"({"clips": {"Go": {"length": 0.35, "events": [{"time": 0.35, "function": "SwitchScene"}]}},
             "layers": [{"states": [{"name": "Go", "clip": "Go", "transitions": [{"to": "Gone", "exitTime": 0.5}]},
                                    {"name": "Gone"}]}]})",
         "/layers/0/states/0/transitions/0/exitTime: expected an exit time at or after the clip's last event (\"SwitchScene\""},
        {"{not json", "not valid JSON"},
    };
    for (const Case& c : cases) {
        try {
            AnimatorController::Parse(c.json, "data/animators/bad.json");
            // Not fatal, so the remaining cases are still tried.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("data/animators/bad.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
        }
    }
}

TEST(AnimatorControllerTest, LoadsSampleFromDataAndReportsAMissingOneOnce) {
    Log::Capture log;
    // Results are kept between loads; clearing them makes this test independent of what ran before
    // it.
    AnimatorController::ClearCache();
    auto sample = AnimatorController::Load("SampleButton");
    ASSERT_TRUE(sample);
    // FindParameter gives an index, so 0 is a valid answer and only a negative one means not
    // found.
    EXPECT_GE(sample->FindParameter("Pressed"), 0);
    EXPECT_FALSE(AnimatorController::Load("NoSuchController"));
    // Fails again but must stay silent: the count below allows one line for both loads.
    EXPECT_FALSE(AnimatorController::Load("NoSuchController"));
    EXPECT_EQ(log.Count("NoSuchController"), 1u);
}

}  // namespace
}  // namespace veka
