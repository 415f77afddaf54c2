/*
 * Checks how coroutines started on a component are resumed, nested, stopped and released.
 * StartRoutine runs the body at once up to its first wait; after that the frame loop resumes it. A
 * routine ends by finishing, by throwing, by being stopped, or when its object is deactivated or
 * destroyed, and its coroutine frame must then be released. Small guard objects living in those
 * frames report the release through their destructors, and some of them start new routines at that
 * moment to disturb the scheduler.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/HeadlessFixture.h"

namespace veka {
namespace {

class Host : public Component {
public:
    // Belongs to the component and records its routines; the bare `log` in the tests is the
    // fixture's, which holds the engine's messages.
    std::vector<std::string> log;
    int resumed = 0;

    Routine Scaled(float s) {
        co_await WaitSeconds(s);
        log.push_back("scaled");
    }
    Routine Real(float s) {
        co_await WaitRealSeconds(s);
        log.push_back("real");
    }
    Routine Frames() {
        for (;;) {
            co_await NextFrame();
            ++resumed;
        }
    }
    Routine Child() {
        log.push_back("child begins");
        co_await WaitFrames(2);
        log.push_back("child ends");
    }
    Routine Parent() {
        // Waiting on another routine runs it inside this one, so the next line waits for all of
        // the child's waits.
        co_await Child();
        log.push_back("parent resumes");
    }
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
};

/// Holds a resource whose destructor tells when the coroutine frame is released.
struct Sentinel {
    bool* released;
    ~Sentinel() { *released = true; }
};

Routine Holds(bool* released) {
    Sentinel s{released};
    // Far longer than any test runs, so the flag can only be set by releasing the frame early.
    co_await WaitSeconds(100.f);
}

class RoutineTest : public test::HeadlessFixture {
protected:
    Host* host = nullptr;
    void SetUp() override { host = GameObject::Create("Host")->AddComponent<Host>(); }
};

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroAndRealWaitsDoNot) {
    host->StartRoutine(host->Scaled(0.5f));
    host->StartRoutine(host->Real(0.5f));
    Time::timeScale = 0.f;
    RunFor(1.f);
    // One second passed in real time but none in scaled time, so only the real wait is over.
    EXPECT_EQ(host->log, (std::vector<std::string>{"real"}));
    Time::timeScale = 1.f;
    RunFor(0.45f);
    // 0.45 s of scaled time is short of the 0.5 s wait; the further 0.1 s below makes 0.55 s and
    // completes it.
    EXPECT_EQ(host->log.size(), 1u);
    RunFor(0.1f);
    EXPECT_EQ(host->log, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    host->StartRoutine(host->Parent());
    // No frame has run yet: starting the parent carries it straight into the child, up to the
    // child's first wait.
    EXPECT_EQ(host->log, (std::vector<std::string>{"child begins"}));
    StepFrames(1);
    EXPECT_EQ(host->log.size(), 1u);
    StepFrames(1);
    // The second frame ends the child's wait of two frames, and the parent goes on within that
    // same frame.
    EXPECT_EQ(host->log, (std::vector<std::string>{"child begins", "child ends", "parent resumes"}));
}

TEST_F(RoutineTest, DeactivationAndDestructionCancelAndReleaseTheFrame) {
    bool released = false;
    host->StartRoutine(Holds(&released));
    host->StartRoutine(host->Frames());
    StepFrames(3);
    // A routine waiting for the next frame is resumed once in each, so three frames give 3.
    EXPECT_EQ(host->resumed, 3);
    host->gameObject()->SetActive(false);
    EXPECT_TRUE(released) << "cancelling destroys the coroutine frame";
    host->gameObject()->SetActive(true);
    StepFrames(3);
    EXPECT_EQ(host->resumed, 3) << "a cancelled routine does not come back";

    host->StartRoutine(host->Frames());
    Destroy(host->gameObject());
    StepFrames(2);
    EXPECT_EQ(engine->routines().Count(), 0u);
}

TEST_F(RoutineTest, StopRoutineStopsOneAndInvokeCallsLater) {
    RoutineHandle frames = host->StartRoutine(host->Frames());
    int invoked = 0;
    host->Invoke([&] { ++invoked; }, 0.25f);
    StepFrames(2);
    host->StopRoutine(frames);
    // Stopping a routine also empties the handle that was passed in.
    EXPECT_FALSE(frames);
    StepFrames(2);
    // Both resumes come from before the stop; the two frames after it add none.
    EXPECT_EQ(host->resumed, 2);
    EXPECT_TRUE(host->IsInvoking());
    RunFor(0.25f);
    EXPECT_EQ(invoked, 1);
    EXPECT_FALSE(host->IsInvoking());
}

TEST_F(RoutineTest, AnExceptionStopsOnlyThatRoutineAndIsLogged) {
    host->StartRoutine(host->Throws());
    host->StartRoutine(host->Frames());
    StepFrames(2);
    EXPECT_TRUE(log->Contains("boom"));
    // The first routine throws in the first frame, and the second is still resumed in both.
    EXPECT_EQ(host->resumed, 2);
}

Routine StartsOneThenWaits(Component* owner, bool* released) {
    Sentinel s{released};
    // The inner routine is started, not awaited, so it runs on its own, and it reports through the
    // second flag of the caller's array.
    owner->StartRoutine(Holds(released + 1));
    co_await WaitSeconds(100.f);
}

TEST_F(RoutineTest, ARoutineStartingAnotherBeforeItsFirstWaitStaysStoppable) {
    // Stopped routines leave holes that the inner start must not compact under the outer one.
    for (int i = 0; i < 4; ++i) {
        RoutineHandle h = host->StartRoutine(host->Frames());
        host->StopRoutine(h);
    }
    bool released[2] = {false, false};
    // The inner start happens while the outer one is still inside its own StartRoutine call, so
    // the handle returned must still belong to the outer routine.
    RoutineHandle outer = host->StartRoutine(StartsOneThenWaits(host, released));
    EXPECT_TRUE(host->IsRoutineRunning(outer));
    host->StopRoutine(outer);
    EXPECT_TRUE(released[0]);
    // Stops the inner routine, which was registered on the owner as a routine of its own.
    host->StopAllRoutines();
    StepFrames(1);
    EXPECT_TRUE(released[1]);
    EXPECT_EQ(engine->routines().Count(), 0u);
}

// The condition is taken by value, so the coroutine frame keeps its own copy; a reference could
// dangle once the routine is suspended.
Routine WaitsUntil(std::function<bool()> condition, bool* released) {
    Sentinel s{released};
    co_await WaitUntil(std::move(condition));
}

// The condition is being evaluated for the very routine it ends. Whether it then returns true or
// false, the routine must not be resumed, and its frame must be released.
TEST_F(RoutineTest, AConditionMayStopItsOwnRoutine) {
    struct Case {
        const char* what;
        std::function<bool()> condition;
    };
    const Case cases[] = {
        {"stops every routine of its owner", [this] { host->StopAllRoutines(); return true; }},
        {"deactivates its owner", [this] { host->gameObject()->SetActive(false); return false; }},
        {"starts another and stops all", [this] { host->StartRoutine(host->Frames()); host->StopAllRoutines(); return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One case leaves the host inactive, and nothing can be started on an inactive object.
        host->gameObject()->SetActive(true);
        bool released = false;
        host->StartRoutine(WaitsUntil(c.condition, &released));
        StepFrames(2);
        EXPECT_TRUE(released);
        EXPECT_EQ(engine->routines().Count(), 0u);
    }
}

/// Starts a routine on `other` when the frame holding it goes.
struct StartsOnExit {
    Host* other;
    // Runs in the middle of the scheduler's own clean-up, because the guard is destroyed together
    // with the coroutine frame that holds it.
    ~StartsOnExit() { other->StartRoutine(other->Frames()); }
};

Routine GuardedWait(Host* other, float seconds) {
    StartsOnExit guard{other};
    co_await WaitSeconds(seconds);
}

TEST_F(RoutineTest, FramesThatStartRoutinesAsTheyGoLeaveTheSchedulerSound) {
    struct Case {
        const char* what;
        // The long wait keeps the routines alive until `end` stops them; with 0 they finish by
        // themselves and `end` does nothing.
        float seconds;  // of each routine's wait
        std::function<void(Host* owner, std::vector<RoutineHandle>& handles)> end;
    };
    const Case cases[] = {
        {"StopAllRoutines", 100.f, [](Host* owner, auto&) { owner->StopAllRoutines(); }},
        {"StopRoutine", 100.f, [](Host* owner, auto& handles) {
             for (auto& h : handles) owner->StopRoutine(h);
         }},
        {"deactivation", 100.f, [](Host* owner, auto&) { owner->gameObject()->SetActive(false); }},
        {"destruction", 100.f, [](Host* owner, auto&) { Destroy(owner->gameObject()); }},
        {"their end", 0.f, [](Host*, auto&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Host* owner = GameObject::Create("Owner")->AddComponent<Host>();
        // In the destruction case the owner is gone when the checks run, so this ref decides
        // whether it may still be used.
        Ref<Host> ownerRef(owner);
        Host* other = GameObject::Create("Other")->AddComponent<Host>();
        std::vector<RoutineHandle> handles;
        // More than the scheduler reserves, so that the starts move its entries.
        for (int i = 0; i < 300; ++i) handles.push_back(owner->StartRoutine(GuardedWait(other, c.seconds)));
        Step();
        c.end(owner, handles);
        StepFrames(2);
        if (ownerRef) {
            EXPECT_EQ(engine->routines().CountOf(owner), 0u);
        }
        // Each of the 300 frames started one endless routine on the other host as it went, so
        // exactly 300 must be there: none lost and none started twice.
        EXPECT_EQ(engine->routines().CountOf(other), 300u);
        // Those routines never finish by themselves, so their host is destroyed to bring the count
        // back to zero for the next case.
        Destroy(other->gameObject());
        if (ownerRef) Destroy(owner->gameObject());
        Step();
        EXPECT_EQ(engine->routines().Count(), 0u);
    }
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectDoesNothing) {
    host->gameObject()->SetActive(false);
    // The handle comes back empty, and the reason goes to the engine's log.
    EXPECT_FALSE(host->StartRoutine(host->Frames()));
    EXPECT_TRUE(log->Contains("inactive"));
}

}  // namespace
}  // namespace veka
