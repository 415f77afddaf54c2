/*
 * Checks that a running animator makes no heap allocations once it has warmed up, while it
 * switches states, writes two animated properties and fires events. The test plays one second
 * uncounted, counts allocations over five more, then confirms that the animation really ran.
 */
#include <gtest/gtest.h>

#include "platform/animation/AnimationEvents.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "support/AllocationCounter.h"
#include "support/HeadlessFixture.h"

namespace veka {
namespace {

// Its method is registered under the name "Tick", which the clip's event uses to call it.
struct Gauge : Component {
    int ticks = 0;
    void Tick() { ++ticks; }
};

class AnimatorAllocationTest : public test::HeadlessFixture {};

TEST_F(AnimatorAllocationTest, PlayingStatesTracksAndEventsDoesNotAllocate) {
    AnimationSystem::Install(*engine);
    AnimationEvents::Register<Gauge>("Tick", &Gauge::Tick);
    auto controller = AnimatorController::Parse(R"({
      "parameters": [{"name": "Next", "type": "trigger"}],
      "clips": {"Fill": {"length": 0.5, "loop": true,
                         "tracks": [{"path": "Bar", "property": "fillAmount", "keys": [[0, 0], [0.5, 1]]},
                                    {"property": "scale", "keys": [[0, [1, 1, 1]], [0.5, [2, 2, 2]]]}],
                         "events": [{"time": 0.25, "function": "Tick"}]}},
      "layers": [{"states": [
        {"name": "A", "clip": "Fill", "transitions": [{"to": "B", "conditions": [{"parameter": "Next"}]}]},
        {"name": "B", "clip": "Fill", "transitions": [{"to": "A", "exitTime": 0.9}]}]}]})",
                                                "gauge.json");
    GameObject* root = GameObject::Create("Gauge");
    // The object's name has to match the path "Bar" in the clip; the scale track has no path.
    auto* bar = GameObject::Create("Bar", root->transform())->AddComponent<Image>();
    auto* gauge = root->AddComponent<Gauge>();
    auto* animator = root->AddComponent<Animator>();
    animator->SetController(controller);
    // Lets first-use allocations happen before the counter exists.
    RunFor(1.f);
    {
        test::AllocationCounter counter;
        for (int i = 0; i < 5; ++i) {
            // Sends A to B; B goes back by itself at 0.9 of the clip, so each round can use the
            // trigger again.
            animator->SetTrigger("Next");
            RunFor(1.f);
        }
        EXPECT_EQ(counter.allocations(), 0);
    }
    // Six seconds of a half-second loop with one event per pass give about twelve ticks, so zero
    // allocations cannot come from an idle animator.
    EXPECT_GT(gauge->ticks, 10);
    EXPECT_GT(bar->fillAmount(), 0.f);
}

}  // namespace
}  // namespace veka
