#include <gtest/gtest.h>

#include "AutoplayFixture.h"
#include "autoplay/Perception.h"
#include "platform/render/Screen.h"

namespace veka {
namespace {

class PerceptionTest : public test::AutoplayFixture {};

TEST_F(PerceptionTest, OnlyTheListedTargetsShownOnTheScreenAreSeen) {
    engine->scenes().LoadScene(kBareScene);
    MainCamera();
    auto* gameplay = GameObject::Create("Mission")->AddComponent<GameplayManager>();
    struct Case {
        const char* name;
        Vector3 at;
        bool active;
        bool listed;
        bool seen;
    };
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, true, true, true},
        {"nearer, to the right", {1, 0, 5}, true, true, true},
        {"behind the camera", {0, 0, -10}, true, true, false},
        {"off the screen's edge", {40, 0, 10}, true, true, false},
        {"hidden", {0, 1, 10}, false, true, false},
        {"not the mission's", {0, -1, 10}, true, false, false},
    };
    for (const Case& c : cases)
        if (c.listed) gameplay->targets.emplace_back(Target(c.at, c.active));
        else Target(c.at, c.active);
    gameplay->targets.emplace_back();  // a target already gone
    Step();

    Perception see;
    const auto& seen = see.VisibleTargets();
    ASSERT_EQ(seen.size(), 2u);
    // Nearest first; straight ahead is the screen's middle.
    EXPECT_GT(seen[0].screen.x, float(Screen::width) / 2);
    EXPECT_FLOAT_EQ(seen[0].depth, 5.f);
    EXPECT_NEAR(seen[1].screen.x, float(Screen::width) / 2, 0.5f);
    EXPECT_NEAR(seen[1].screen.y, float(Screen::height) / 2, 0.5f);
}

TEST_F(PerceptionTest, AButtonIsSeenOnlyWhereATouchWouldReachIt) {
    engine->scenes().LoadScene(kBareScene);
    Transform* canvas = Canvas();
    MakeButton("Shown", canvas, {300, 300});
    MakeButton("Hidden", canvas, {600, 300})->gameObject()->SetActive(false);
    MakeButton("Locked", canvas, {900, 300})->SetInteractable(false);
    MakeButton("Covered", canvas, {1200, 300});
    Element("Cover", canvas, {1200, 300}, {400, 400});
    MakeButton("Twice", canvas, {300, 600})->gameObject()->SetActive(false);
    MakeButton("Twice", canvas, {600, 600});
    Step();

    Perception see;
    const auto shown = see.ButtonRect("Shown");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->center(), Vector2(300, 300));
    EXPECT_FALSE(see.ButtonRect("Hidden"));
    EXPECT_FALSE(see.ButtonRect("Locked"));
    EXPECT_FALSE(see.ButtonRect("Covered"));
    EXPECT_FALSE(see.ButtonRect("Nowhere"));
    ASSERT_TRUE(see.ButtonRect("Twice"));
    EXPECT_EQ(see.ButtonRect("Twice")->center(), Vector2(600, 600));

    // Made later: found once it exists.
    EXPECT_FALSE(see.ButtonRect("Later"));
    MakeButton("Later", canvas, {900, 800});
    StepFrames(40);
    EXPECT_TRUE(see.ButtonRect("Later"));
}

}  // namespace
}  // namespace veka
