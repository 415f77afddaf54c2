/*
 * Holds two simulated fingers down beside two aids and checks that the frames in between allocate
 * nothing once a first drag has warmed things up.
 */
#include <gtest/gtest.h>

#include "SwipeFixture.h"
#include "gestures/OtageSwipeGestureManager.h"
#include "platform/physics/SphereCollider.h"
#include "support/AllocationCounter.h"
#include "targets/Helper.h"

namespace veka::test {
namespace {

class SwipeAllocationTest : public SwipeFixture {};

TEST_F(SwipeAllocationTest, DragsAndAidsRunWithoutAllocatingOnceWarm) {
    MakeSwipe<OtageSwipeGestureManager>();
    for (float x : {-2.f, 2.f}) {
        auto* aid = GameObject::Create("Aid")->AddComponent<Helper>();
        aid->transform()->SetPosition({x, 0, 15});
        aid->_transform = aid->transform();
        aid->_collider = aid->gameObject()->AddComponent<SphereCollider>();
    }
    auto drag = [&](int fingerId, Vector2 from) {
        sim->Press(fingerId, from);
        for (int k = 1; k <= 60; ++k) sim->Move(fingerId, from + Vector2(0, 5.f * float(k)));
    };
    // Warm: one drag of each kind lifted, downward so that nothing is thrown.
    drag(0, {960, 200});
    // The moves climb from y = 200 to 500, but the release at 100 lies below the start, which
    // makes the whole swipe point downward.
    sim->Release(0, {960, 100});
    RunFor(1.5f);
    drag(0, {960, 200});
    sim->Press(1000, {1200, 200});
    {
        // The counter lives only in this block, so queuing the touches before it and releasing
        // them after it are not counted.
        AllocationCounter counter;
        RunFor(0.9f);
        EXPECT_EQ(counter.allocations(), 0);
    }
    sim->Release(0, {960, 100});
    sim->Release(1000, {1200, 100});
    StepFrames(4);
    EXPECT_TRUE(launches.volleys.empty());
}

}  // namespace
}  // namespace veka::test
