/*
 * Exercises the small display helpers on real components in a headless engine: fades of sprites,
 * images and canvas groups, sorting orders, flips, a boolean splitter, ghost trails and plane
 * geometry. A test builds an object, asks a helper for something, advances frames by hand and then
 * reads the component the helper drives. Listeners count the start and end events, because a fade
 * that fires twice would leave the same final colour as one that fires once.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "common/AccessibilitySettings.h"
#include "effects/ActiveAndEnable.h"
#include "effects/FadeCanvasGroup.h"
#include "effects/FadeImage.h"
#include "effects/FadeInOut.h"
#include "effects/GhostSprites.h"
#include "effects/Math.h"
#include "effects/ResetOrderLayer.h"
#include "effects/SwitchFlipSprite.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "support/HeadlessFixture.h"

namespace veka {
namespace {

class DisplayUtilitiesTest : public test::HeadlessFixture {
protected:
    // Sorting layers are registered globally, so a layer added by one test would still be there
    // for the next one without this reset.
    ~DisplayUtilitiesTest() override { SortingLayer::Reset(); }
};

// No duration is set, so the five seconds are the component's default. At 0.25 s a frame that is
// 20 frames: 4 bring t to 0.2, 15 more bring it to 0.95, where the eased alpha is about 0.993 and
// still below 1, and the 20th ends the fade.
TEST_F(DisplayUtilitiesTest, AFiveSecondFadeEasesInAndEndsExactlyOnceAtFiveSeconds) {
    GameObject* go = GameObject::Create("sprite");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->color.a = 0.f;
    auto* fade = go->AddComponent<FadeInOut>();
    int starts = 0, ends = 0;
    fade->OnStart.AddListener([&] { ++starts; });
    fade->OnEnd.AddListener([&] { ++ends; });
    const float dt = 0.25f;  // exact in binary: the clock lands on 5 s
    Step(dt);
    fade->FadeIn();
    StepFrames(4, dt);
    EXPECT_GT(sprite->color.a, 0.f);
    EXPECT_LT(sprite->color.a, 0.11f);  // 3t² − 2t³ at t = 0.2 is 0.104
    StepFrames(15, dt);
    EXPECT_LT(sprite->color.a, 1.f);
    EXPECT_EQ(ends, 0);
    Step(dt);  // 5 s after the request
    EXPECT_EQ(sprite->color, Color::White());
    EXPECT_EQ(ends, 1);
    // Two more seconds show that a finished fade does not fire its events again.
    StepFrames(8, dt);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(DisplayUtilitiesTest, FadingInASpriteAlreadyAtFullOpacityStartsNothing) {
    GameObject* go = GameObject::Create("sprite");
    go->AddComponent<SpriteRenderer>();
    auto* fade = go->AddComponent<FadeInOut>();
    int starts = 0, ends = 0;
    fade->OnStart.AddListener([&] { ++starts; });
    fade->OnEnd.AddListener([&] { ++ends; });
    fade->FadeIn();
    RunFor(6.f);
    // The request is still announced through OnStart, but no fade runs and OnEnd does not follow.
    // Code that waits for OnEnd after FadeIn has to allow for a sprite that is already opaque.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(fade->onFade);
    fade->InstantOut();
    EXPECT_EQ(go->GetComponent<SpriteRenderer>()->color, (Color{1, 1, 1, 0}));
    EXPECT_EQ(fade->TO, fade->minimum);
}

TEST_F(DisplayUtilitiesTest, AnImageFadeKeepsItsColourAndHidesItsObjectAfterward) {
    GameObject* go = GameObject::Create("picture");
    auto* image = go->AddComponent<Image>();
    image->color = {0.2f, 0.4f, 0.6f, 1.f};
    auto* fade = go->AddComponent<FadeImage>();
    fade->duration = 1.f;
    fade->hideAfterFade = true;
    int begins = 0, ends = 0;
    fade->onBeginFade.AddListener([&] { ++begins; });
    fade->onEndFade.AddListener([&] { ++ends; });
    // The fade has to switch its own object on, since a hidden object would show nothing of it. It
    // goes off again at the end because of hideAfterFade.
    go->SetActive(false);
    fade->FadeOut();
    EXPECT_TRUE(go->activeSelf());
    RunFor(1.2f);
    EXPECT_EQ(image->color, (Color{0.2f, 0.4f, 0.6f, 0.f}));
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(DisplayUtilitiesTest, AGroupFadeRunsWhileTheGameIsPaused) {
    GameObject* go = GameObject::Create("panel");
    auto* group = go->AddComponent<CanvasGroup>();
    group->SetAlpha(0.f);
    auto* fade = go->AddComponent<FadeCanvasGroup>();
    fade->duration = 1.f;
    // With the scale at zero, scaled time stands still, so the fade can finish only if it counts
    // unscaled time.
    Time::timeScale = 0.f;
    fade->FadeIn();
    RunFor(1.1f);
    EXPECT_EQ(group->alpha(), 1.f);
    EXPECT_FALSE(fade->onFade);
}

TEST_F(DisplayUtilitiesTest, DrawingOrdersFlipsAndTheBooleanSplitter) {
    const int front = SortingLayer::Add("Front");
    GameObject* go = GameObject::Create("sprite");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    auto* order = go->AddComponent<ResetOrderLayer>();
    order->spriteRenderers = {Ref<SpriteRenderer>(sprite)};
    // This is the order ResetOrder goes back to. SetSorting writes 13 to the renderer and must
    // leave this 3 alone, or the reset would have nothing to return to.
    order->sortingOrder = 3;
    order->SetSorting(front, 13);
    EXPECT_EQ(sprite->sortingLayerID(), front);
    EXPECT_EQ(sprite->sortingOrder, 13);
    order->ResetOrder();
    EXPECT_EQ(sprite->sortingLayerName(), "Default");
    EXPECT_EQ(sprite->sortingOrder, 3);

    auto* flip = go->AddComponent<SwitchFlipSprite>();
    flip->SetValueFlipX(true);
    flip->SwitchValueFlip();
    EXPECT_FALSE(sprite->flipX);
    EXPECT_TRUE(sprite->flipY);

    auto* split = go->AddComponent<ActiveAndEnable>();
    // Both start at the opposite of what is expected below, so a listener that is not called fails
    // the test. SetInvEnable(true) must deliver false.
    bool active = false, enable = true;
    split->Active.AddListener([&](bool v) { active = v; });
    split->Enable.AddListener([&](bool v) { enable = v; });
    split->SetActive(true);
    split->SetInvEnable(true);
    EXPECT_TRUE(active);
    EXPECT_FALSE(enable);
}

TEST_F(DisplayUtilitiesTest, GeometryHelpers) {
    // Both angle limits are 0, which takes the chance out of the random point. Angle 0 points up
    // the Y axis, so radius 2 gives (0, 2) and not (2, 0).
    EXPECT_EQ(Math::RandomPointOnUnitCircle(2.f, 0.f, 0.f), Vector2(0, 2));
    EXPECT_EQ(Math::GetIntersectionLines({0, 0}, {2, 2}, {0, 2}, {2, 0}), Vector2(1, 1));
    try {
        Math::GetIntersectionLines({0, 0}, {1, 1}, {0, 1}, {1, 2});
        // Reached only when nothing was thrown; without it, a missing exception would pass
        // unnoticed.
        ADD_FAILURE() << "parallel lines met";
    } catch (const std::domain_error& e) {
        EXPECT_STREQ(e.what(), "Lines are parallel");
    }
    EXPECT_EQ(Math::Clamp(5.f, 0.f, 1.f), 1.f);
    EXPECT_EQ(Math::Clamp(-5.f, 0.f, 1.f), 0.f);
    EXPECT_EQ(Math::Clamp(0.5f, 0.f, 1.f), 0.5f);
}

TEST_F(DisplayUtilitiesTest, ReducedMotionEndsFadesAtOnceDrawsNoGhostTrailAndTonesShakeDown) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        AccessibilitySettings::SetReducedMotion(reduced);
        GameObject* go = GameObject::Create("picture");
        auto* image = go->AddComponent<Image>();
        auto* fade = go->AddComponent<FadeImage>();
        fade->duration = 1.f;
        fade->FadeOut();
        StepFrames(2);
        // Comparing with the flag checks both runs. Normally two frames of a one-second fade leave
        // some alpha, while with reduced motion the alpha must be exactly 0.
        EXPECT_EQ(image->color.a == 0.f, reduced);

        GameObject* runner = GameObject::Create("runner");
        runner->AddComponent<SpriteRenderer>();
        auto* ghosts = runner->AddComponent<GhostSprites>();
        ghosts->SetTrailSize(5);
        for (int i = 0; i < 6; ++i) {
            // The runner has to move between frames for a trail to appear, so an empty list in the
            // second run is due to the setting and not to standing still.
            runner->transform()->SetPosition(runner->transform()->position() + Vector3(1, 0, 0));
            Step();
        }
        EXPECT_EQ(ghosts->ghostList.empty(), reduced);
        EXPECT_EQ(AccessibilitySettings::shakeScale(), reduced ? 0.25f : 1.f);
    }
}

}  // namespace
}  // namespace veka
