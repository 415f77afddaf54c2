/*
 * Plays the sample scene on a null backend and checks that one second of frames allocates nothing
 * once two seconds of warm-up have passed.
 */
#include <gtest/gtest.h>

#include "platform/input/InputSimulator.h"
#include "platform/core/GameObject.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "samples/SampleScene.h"
#include "platform/render/TrailRenderer.h"
#include "support/AllocationCounter.h"
#include "support/HeadlessFixture.h"

namespace veka {
namespace {

class SampleFrames : public test::HeadlessFixture {};

TEST_F(SampleFrames, SteadyFramesOfTheDrawingSampleAllocateNothing) {
    engine->AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>()));
    auto& input = InputSimulator::Install(*engine);
    SampleScene::Register(engine->scenes(), 0);
    engine->scenes().LoadScene(0);
    // The trail follows a dragging finger; warm until its buffers and the gauge have reached their sizes.
    input.Press(0, {200, 300});
    for (int i = 0; i < 60; ++i) input.Move(0, {200.f + 10.f * float(i), 300.f + float(i % 7)});
    RunFor(2.f);
    // The return sweep is issued before the counter is constructed, so whatever the simulator
    // allocates for these moves stays out of the count.
    for (int i = 0; i < 60; ++i) input.Move(0, {800.f - 10.f * float(i), 300.f - float(i % 5)});
    test::AllocationCounter counter;
    RunFor(1.f);
    EXPECT_EQ(counter.allocations(), 0);
    auto* trail = GameObject::Find("Follower")->GetComponent<TrailRenderer>();
    // Guards against an empty pass: zero allocations would prove nothing if the trail had recorded
    // no points.
    EXPECT_GT(trail->points().size(), 2u) << "the trail was drawn";
}

}  // namespace
}  // namespace veka
