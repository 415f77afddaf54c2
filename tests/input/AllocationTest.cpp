/*
 * Runs swipe, tap and pinch recognisers together over one scripted input sequence and checks that
 * the frames processing it allocate no memory. The script is played once to let containers grow,
 * then queued again before counting starts, since queuing may allocate by itself.
 */
#include <gtest/gtest.h>

#include "platform/input/GestureService.h"
#include "platform/input/InputSimulator.h"
#include "platform/input/ScaleGestureRecognizer.h"
#include "platform/input/SwipeGestureRecognizer.h"
#include "platform/input/TapGestureRecognizer.h"
#include "support/AllocationCounter.h"
#include "support/HeadlessFixture.h"

namespace veka {
namespace {

class GestureAllocationTest : public test::HeadlessFixture {};

TEST_F(GestureAllocationTest, RecognisersRunWithoutAllocatingOnceWarm) {
    auto& sim = InputSimulator::Install(*engine);
    auto& service = GestureService::Install(*engine);
    auto swipe = std::make_shared<SwipeGestureRecognizer>();
    swipe->endMode = SwipeGestureRecognizerEndMode::EndWhenTouchEnds;
    swipe->maximumNumberOfTouches = 3;
    int ended = 0;
    swipe->stateUpdated = [&](GestureRecognizer& g) { ended += g.state() == GestureRecognizerState::Ended; };
    auto tap = std::make_shared<TapGestureRecognizer>();
    auto pinch = std::make_shared<ScaleGestureRecognizer>();
    service.AddGesture(swipe);
    service.AddGesture(tap);
    service.AddGesture(pinch);
    auto script = [&] {
        sim.MultiSwipe({{700, 200}, {900, 200}, {1100, 200}}, {0, 500}, 0.2f);
        sim.Pinch({960, 540}, 200, 600, 0.2f);
        sim.Tap({300, 300});
        sim.Wait(0.2f);
    };
    script();
    RunFor(1.f);  // warm: vectors reach their sizes
    script();     // the script itself may allocate; the frames may not
    {
        // The counter must open after the script is queued and close with this scope, so that only
        // the frames are measured.
        test::AllocationCounter counter;
        RunFor(1.f);
        EXPECT_EQ(counter.allocations(), 0);
    }
    // One swipe ends per script run. The second proves that the measured frames really processed
    // the gesture and were not idle.
    EXPECT_EQ(ended, 2);
}

}  // namespace
}  // namespace veka
