/*
 * Checks what the autoplayer can see: which mission targets are on the screen, and which buttons a
 * touch would really reach. The tests place objects in a bare scene in front of the fixture's
 * camera or on a canvas, run a frame, then ask Perception for visible targets or for a button's
 * rectangle. One test also passes the seen targets to the blowgun strategy, whose choice depends
 * on their poses and on its own earlier picks. Button positions are in pixels from the bottom-left
 * corner.
 */
#include <gtest/gtest.h>

#include "AutoplayFixture.h"
#include "autoplay/BlowgunStrategy.h"
#include "autoplay/Perception.h"
#include "platform/physics/BoxCollider2D.h"
#include "targets/TargetSprite.h"
#include "platform/render/Screen.h"
#include "platform/ui/Toggle.h"

namespace veka {
namespace {

class PerceptionTest : public test::AutoplayFixture {};

// Being seen takes all three: listed by the mission, active, and in front of the camera within the
// screen. Each of the last four cases breaks one of these, so two targets remain.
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
    // Fatal because the checks below index both entries.
    ASSERT_EQ(seen.size(), 2u);
    // Nearest first; straight ahead is the screen's middle.
    EXPECT_GT(seen[0].screen.x, float(Screen::width) / 2);
    // Depth is measured along the camera's view, not as a straight line: the target at (1, 0, 5)
    // gives 5, while its distance would be about 5.1.
    EXPECT_FLOAT_EQ(seen[0].depth, 5.f);
    EXPECT_NEAR(seen[1].screen.x, float(Screen::width) / 2, 0.5f);
    EXPECT_NEAR(seen[1].screen.y, float(Screen::height) / 2, 0.5f);
}

/// Opens the blowgun's choice of a target to the test.
struct BlowgunChoice : BlowgunStrategy {
    using BlowgunStrategy::Choose;
};

// Five flat targets stand at the same depth; one is struck and one is covered, so three are seen,
// each with a pose. The blowgun then has to prefer the stirring one and to hold back from sleepers
// it has no reason to dart yet.
TEST_F(PerceptionTest, FlatTargetsAreSeenWithTheirPoseWhileOutOfCoverAndTheBlowgunDartsTheMostAwakeFirst) {
    engine->scenes().LoadScene(kBareScene);
    MainCamera();
    auto* gameplay = GameObject::Create("Mission")->AddComponent<GameplayManager>();
    struct Case {
        const char* pose;
        float x;
        bool dead;
        bool covered;
    };
    const Case cases[] = {{"Run", -2, false, false}, {"Splash", 0, false, false}, {"Sleep", 2, false, false},
                          {"Run", -1, true, false},  {"Run", 1, false, true}};
    for (const Case& c : cases) {
        GameObject* root = GameObject::Create("Flat");
        root->transform()->SetPosition({c.x, 0, 10});
        auto* flat = root->AddComponent<TargetSprite>();
        flat->_helper = root->AddComponent<BoxCollider2D>();
        // The enabled collider is what marks a flat target as out of cover; a disabled one makes
        // it unseen although its object stays active.
        flat->_helper->SetEnabled(!c.covered);
        GameObject* body = GameObject::Create("Body", root->transform());
        // All three pose children exist on every target and only the current one is active, so the
        // pose has to be read from the active child's name.
        for (const char* pose : {"Run", "Splash", "Sleep"})
            GameObject::Create(pose, body->transform())->SetActive(std::string_view(pose) == c.pose);
        if (c.dead) flat->Dead();
        gameplay->targets.emplace_back(flat);
    }
    Step();

    Perception see;
    const auto& seen = see.VisibleTargets();
    ASSERT_EQ(seen.size(), 3u);  // neither the struck one nor the one behind cover
    // The pose is a pointer and is dereferenced below, so a missing one must end the test here.
    for (const auto& t : seen) ASSERT_NE(t.pose, nullptr);
    BlowgunChoice blowgun;
    // The result is an optional index into the list passed in, not a target, so it is only valid
    // for that same list.
    const auto pick = blowgun.Choose(seen);
    ASSERT_TRUE(pick);
    EXPECT_EQ(*seen[*pick].pose, "Splash");  // stirring: the least sleep left
    // With every guard asleep, none is darted until the first has slept a while.
    std::vector<Perception::Target> asleep;
    for (const auto& t : seen)
        if (*t.pose == "Sleep") asleep.push_back(t);
    EXPECT_FALSE(blowgun.Choose(asleep));
    // The extra 0.1 s puts the clock clearly past the strategy's waiting time.
    RunFor(blowgun.redartSeconds + 0.1f);
    EXPECT_TRUE(blowgun.Choose(asleep));
    // Choose keeps state between calls: the successful pick just before restarted the wait, so the
    // same list now gives nothing.
    EXPECT_FALSE(blowgun.Choose(asleep));  // darted: it sleeps afresh
}

// A button counts only if it is active, interactable and not under something else that takes the
// touch.
TEST_F(PerceptionTest, AButtonIsSeenOnlyWhereATouchWouldReachIt) {
    engine->scenes().LoadScene(kBareScene);
    Transform* canvas = Canvas();
    MakeButton("Shown", canvas, {300, 300});
    MakeButton("Hidden", canvas, {600, 300})->gameObject()->SetActive(false);
    MakeButton("Locked", canvas, {900, 300})->SetInteractable(false);
    MakeButton("Covered", canvas, {1200, 300});
    // Made after the button, so it lies on top, and its 400 by 400 image covers the whole 200 by
    // 100 button at the same centre.
    Element("Cover", canvas, {1200, 300}, {400, 400});
    // Two buttons share this name and the first is hidden; the search must go on to the second
    // instead of stopping at the first match.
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
    // The name was looked up before the button existed. Up to 40 frames are allowed for the
    // earlier miss to give way, so code that waits for a new button should keep asking.
    StepFrames(40);
    EXPECT_TRUE(see.ButtonRect("Later"));
}

TEST_F(PerceptionTest, ControlsAreFoundByPathAndToggledByTheirBox) {
    engine->scenes().LoadScene(kBareScene);
    Transform* canvas = Canvas();
    // Two popups with a button of the same name: a path picks one.
    for (auto [popup, x] : {std::pair{"PausePopup", 300.f}, std::pair{"EndPopup", 900.f}}) {
        // Anchors from corner to corner with no extra size make each layer fill its parent, so
        // positions given inside the sheet are still measured from the canvas's corner.
        auto stretched = [](const char* name, Transform* parent) {
            GameObject* go = GameObject::Create(name, parent);
            auto* whole = go->AddComponent<RectTransform>();
            whole->SetAnchors({0, 0}, {1, 1});
            whole->sizeDelta = {0, 0};
            return go;
        };
        GameObject* sheet = stretched("Sheet", stretched(popup, canvas)->transform());
        MakeButton("Continue", sheet->transform(), {x, 300});
    }
    // A toggle is pressed on its box, at its left; the caption beside it takes no touch.
    GameObject* toggle = GameObject::Create("Lose", canvas);
    auto* rt = toggle->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->anchoredPosition = {600, 700};
    // The toggle is 400 wide around x = 600, so it begins at 400, and the box centred 40 further
    // in lies at x = 440. The final check for less than 500 therefore tells the box from the whole
    // toggle.
    rt->sizeDelta = {400, 80};
    auto* box = toggle->AddComponent<Toggle>();
    box->targetGraphic = Ref<Graphic>(Element("Box", toggle->transform(), {40, 40}, {80, 80})->GetComponent<Image>());
    Step();

    Perception see;
    // A path may leave out levels in between: "Sheet" is skipped here and spelled out for the
    // other popup.
    ASSERT_TRUE(see.ButtonRect("EndPopup/Continue"));
    EXPECT_EQ(see.ButtonRect("EndPopup/Continue")->center(), Vector2(900, 300));
    EXPECT_EQ(see.ButtonRect("PausePopup/Sheet/Continue")->center(), Vector2(300, 300));
    // The names must follow the hierarchy from the outside in; the right names in the wrong order
    // find nothing.
    EXPECT_FALSE(see.ButtonRect("Sheet/PausePopup/Continue"));
    EXPECT_FALSE(see.ButtonRect("OtherPopup/Continue"));
    const auto lose = see.ButtonRect("Lose");
    ASSERT_TRUE(lose);
    EXPECT_LT(lose->center().x, 500.f);
}

}  // namespace
}  // namespace veka
