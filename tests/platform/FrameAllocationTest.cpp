/*
 * Runs many components through whole frames and requires that steady play makes no allocation.
 * Each Walker moves, fires an event from its fixed step and keeps an endless routine going. The
 * counter is created only after a warm-up, so setting up the objects and their first frames stay
 * outside the measured span.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/AllocationCounter.h"
#include "support/HeadlessFixture.h"

namespace veka {
namespace {

class Walker : public Component {
public:
    Event<int> stepped;
    int steps = 0;
    void Start() override { StartRoutine(Pace()); }
    void Update() override { transform()->Translate(Vector3(0, 0, Time::deltaTime)); }
    void FixedUpdate() override { stepped.Invoke(++steps); }
    // One round takes 0.25 s + 0.1 s and a frame, so the 2 s measured above hold several rounds of
    // all three kinds of wait.
    Routine Pace() {
        for (;;) {
            co_await WaitSeconds(0.25f);
            co_await WaitRealSeconds(0.1f);
            co_await NextFrame();
        }
    }
};

class FrameAllocationTest : public test::HeadlessFixture {};

TEST_F(FrameAllocationTest, SteadyFramesAllocateNothing) {
    int heard = 0;
    for (int i = 0; i < 200; ++i) {
        auto* w = GameObject::Create("Walker")->AddComponent<Walker>();
        w->stepped.AddListener([&heard](int) { ++heard; });
    }
    RunFor(1.f);  // joins, starts, first waits
    test::AllocationCounter counter;
    RunFor(2.f);
    EXPECT_EQ(counter.allocations(), 0);
    // Shows that the events were delivered, so the zero does not come from idle walkers.
    EXPECT_GT(heard, 0);
}

TEST_F(FrameAllocationTest, HidingAndShowingAnObjectWithItsPartsAllocatesNothing) {
    // A target with its parts, shown and hidden during play as the waves come and go.
    GameObject* target = GameObject::Create("Target");
    for (int i = 0; i < 8; ++i) GameObject::Create("Part", target->transform())->AddComponent<Walker>();
    RunFor(0.5f);
    test::AllocationCounter counter;
    for (int i = 0; i < 20; ++i) {
        target->SetActive(false);
        Step();
        target->SetActive(true);
        Step();
    }
    EXPECT_EQ(counter.allocations(), 0);
    // After the last round the parts are active again through their parent.
    EXPECT_TRUE(target->child(7)->activeInHierarchy());
}

}  // namespace
}  // namespace veka
