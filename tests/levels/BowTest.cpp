/*
 * Drives the bow through a small headless scene and checks how a draw strength becomes a shot.
 * BowTest builds the scene once per test, and each test then feeds it either direct gesture calls
 * or simulated fingers, keys and wheel. A draw is compared with the height of the cross as a
 * fraction of the screen height. That judgement, together with whether a target lies under the
 * cross, decides between a homing, a straight, an arcing or no flight. Simulated input is only
 * queued, so a test must step the engine before it reads a result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gestures/BowDraw.h"
#include "gestures/BowJoystickGesture.h"
#include "gestures/BowTutorial.h"
#include "levels/shared/BowScene.h"
#include "mission/BowWeakness.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSimulator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/services/ContentFile.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "effects/SpriteAnimation.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "powers/BowVolleyStaging.h"
#include "powers/ZoomBow.h"
#include "support/HeadlessFixture.h"
#include "targets/TargetLife.h"
#include "throwing/Projectile.h"
#include "throwing/ThrowingSetup.h"

namespace veka::test {
namespace {

using PowerType = BowJoystickGesture::PowerType;

// More than one arrow is pooled because the reload test expects the newly nocked projectile to be
// a different object from the one just shot.
constexpr const char* kThrowing = R"({
  "launcher": {"defaultThrowtype": "LINEAR", "amountProjectileInScene": 6},
  "pool": {"weapon": "arrow", "count": 6},
  "weapons": {"arrow": {"sounds": {}}}
})";

/// A bow before a sky surface 30 units away, one archery target 15 units ahead, the cross, a joystick
/// stand-in and the draw button on a canvas.
class BowTest : public HeadlessFixture {
protected:
    // The scene builder captures this and fills the fixture's pointers, so they are usable only
    // once the scene has been loaded. The steps after loading let the components start before the
    // zoom is reloaded, and the last two let that reload and the first arrow settle before a test
    // body runs.
    BowTest() {
        sim = &InputSimulator::Install(*engine);
        AnimationSystem::Install(*engine);
        engine->scenes().Register(0, "bow", [this](Scene& scene) {
            Scene::BuildScope scope;
            GameObject* cam = scene.CreateGameObject("MainCamera");
            cam->SetTag("MainCamera");
            camera = cam->AddComponent<Camera>();
            camera->fieldOfView = 55.f;
            GameObject* sky = scene.CreateGameObject("Sky");
            // Straight shots without a target end on this layer. The box is 0.5 thick around z =
            // 30, so its faces lie at 29.75 and 30.25, which is why the straight-flight test
            // allows an error of 0.3.
            sky->SetLayer(Layers::ProjectionPlane);
            sky->transform()->SetPosition({0, 0, 30});
            auto* box = sky->AddComponent<BoxCollider>();
            box->SetSize({400, 400, 0.5f});
            box->SetTrigger(true);
            const ContentFile file = ContentFile::Parse(kThrowing, "levels/bow-test.json");
            ThrowingSetup::BuildLauncher(scene, file.root(), nullptr);
            target = BuildArcheryTarget(scene.CreateGameObject("World")->transform(), "Target", {0, 0, 15}, 2.f,
                                        "Pictures/Targets/archery_target");
            GameObject* canvas = GameObject::Create("Interface");
            canvas->AddComponent<RectTransform>();
            canvas->AddComponent<Canvas>();
            canvas->AddComponent<GraphicRaycaster>();
            GameObject* crossObject = GameObject::Create("Cross", canvas->transform());
            auto* cross = crossObject->AddComponent<RectTransform>();
            cross->sizeDelta = {100, 100};
            GameObject* drawObject = GameObject::Create("Draw", canvas->transform());
            auto* drawRect = drawObject->AddComponent<RectTransform>();
            drawRect->SetAnchors({1, 0}, {1, 0});
            drawRect->anchoredPosition = {-200, 200};
            drawRect->sizeDelta = {240, 240};
            // One image serves both as the bow's gauge and as the draw button's, so the fill that
            // the button test reads is the one both components share.
            gauge = drawObject->AddComponent<Image>();
            bow = scene.CreateGameObject("Bow")->AddComponent<BowJoystickGesture>();
            bow->projectionCamera = camera;
            bow->Target = Ref<RectTransform>(cross);
            bow->Filled = Ref<Image>(gauge);
            bow->ArrowStart = Ref<Transform>(GameObject::Create("ArrowStart", cam->transform())->transform());
            bow->ArrowStart->SetLocalPosition({0, -0.5f, 1});
            draw = drawObject->AddComponent<BowDraw>();
            draw->bow = bow;
            draw->Filled = Ref<Image>(gauge);
            // Pull distance that fills the gauge. The bow receives twice the fill: 150 pixels give
            // 150 / 600 = 0.25, hence a draw of 0.5.
            draw->drawPixels = 600.f;
            zoom = scene.CreateGameObject("Zoom")->AddComponent<ZoomBow>();
            // With no reload and no playing time to wait for, the zoom is active as soon as the
            // fixture is ready, which the pinch test asserts first.
            zoom->reloadTime = 0.f;
            zoom->playingTime = 0.f;
            zoom->reloadOnStop = true;
        });
        engine->scenes().LoadScene(0);
        Step();
        zoom->Reload();
        Step();
        Step();
    }

    Vector2 Centre() const { return {float(Screen::width) / 2, float(Screen::height) / 2}; }
    // Projects the target's current position on every call, so after a test moves the target the
    // result follows it. The depth is dropped.
    Vector2 TargetOnScreen() const {
        const Vector3 p = camera->WorldToScreenPoint(target->transform()->position());
        return {p.x, p.y};
    }
    /// The draw button's centre.
    Vector2 DrawButton() const { return draw->GetComponent<RectTransform>()->GetScreenRect().center(); }

    // None of these pointers owns its object. The simulator is set first, the others by the scene
    // builder, and they hold only while that scene is loaded.
    InputSimulator* sim = nullptr;
    Camera* camera = nullptr;
    TargetLife* target = nullptr;
    Image* gauge = nullptr;
    BowJoystickGesture* bow = nullptr;
    BowDraw* draw = nullptr;
    ZoomBow* zoom = nullptr;
};

// Judge compares the power with the cross height a and writes the height to aim at into its last
// argument. With a = 0.5 and n = 0.1, 0.4 to 0.6 is GOOD and snaps to 0.5; 0.1 up to 0.4 is UNDER
// and anything lower VERYUNDER, both aimed at the power itself. Above 0.6 it is OVER, where the
// aim follows the power but stops at a + over, so 2.0 aims at 0.7.
TEST(BowJudgeTest, BandsAroundTheCrossHeight) {
    const float a = 0.5f, n = 0.1f, over = 0.2f;
    struct Case {
        float power;
        PowerType expected;
        float aimed;
    };
    const Case cases[] = {
        {a - n, PowerType::GOOD, a},           {a + n, PowerType::GOOD, a},
        {a, PowerType::GOOD, a},               {a - 4.f * n, PowerType::UNDER, a - 4.f * n},
        {a - 4.f * n - 0.01f, PowerType::VERYUNDER, a - 4.f * n - 0.01f},
        {a - n - 0.01f, PowerType::UNDER, a - n - 0.01f},
        {a + n + 0.01f, PowerType::OVER, a + n + 0.01f}, {2.f, PowerType::OVER, a + over},
    };
    for (const Case& c : cases) {
        // Starts at a value no case expects, so a Judge that left the output unwritten would fail.
        float b = -1.f;
        EXPECT_EQ(BowJoystickGesture::Judge(c.power, a, n, over, b), c.expected) << c.power;
        EXPECT_FLOAT_EQ(b, c.aimed) << c.power;
    }
}

TEST_F(BowTest, AWellJudgedDrawOnATargetHomesAndDownsIt) {
    bow->SetCrossPosition(TargetOnScreen());
    // The power is taken from the target's own screen height, so it equals the cross height and
    // falls in the middle of the GOOD band.
    const float a = TargetOnScreen().y / float(Screen::height);
    bow->ThrowProjectile(a);
    EXPECT_EQ(bow->lastPowerType, PowerType::GOOD);
    EXPECT_EQ(bow->lastThrowType, ThrowType::HOMING);
    // Homing is a flight over time: the target dies when the arrow arrives, not when it is thrown.
    RunFor(1.5f);
    EXPECT_TRUE(target->IsDead());
}

TEST_F(BowTest, AGoodDrawOverEmptySkyFliesStraightToTheLimitSurface) {
    // The x of 200 keeps the cross well left of the target, so a good draw finds nothing to home
    // on. The y of 540 is half of a 1080 pixel high screen, which is what makes a draw of 0.5 a
    // good one here.
    bow->SetCrossPosition({200, 540});
    bow->ThrowProjectile(0.5f);
    EXPECT_EQ(bow->lastPowerType, PowerType::GOOD);
    EXPECT_EQ(bow->lastThrowType, ThrowType::LINEAR);
    EXPECT_NEAR(bow->_end.z, 30.f, 0.3f);
}

// The cross covers the target here, yet the shot stays LINEAR: homing needs a GOOD draw as well as
// a target.
TEST_F(BowTest, DrawOfTwoAtMidHeightIsCappedAndOver) {
    bow->SetCrossPosition(Centre());
    bow->ThrowProjectile(2.f);
    EXPECT_EQ(bow->lastPowerType, PowerType::OVER);
    EXPECT_EQ(bow->lastThrowType, ThrowType::LINEAR);
    // Aimed at 0.7 of the screen height: the straight flight ends above the cross.
    const Vector3 aimed = camera->WorldToScreenPoint(bow->_end);
    EXPECT_NEAR(aimed.y / float(Screen::height), 0.7f, 0.03f);
}

TEST_F(BowTest, FarTooWeakADrawDropsInAnArc) {
    // With the cross at 0.8 of the height, anything under 0.4 is far too weak.
    bow->SetCrossPosition({200, 0.8f * float(Screen::height)});
    bow->ThrowProjectile(0.3f);
    EXPECT_EQ(bow->lastPowerType, PowerType::VERYUNDER);
    EXPECT_EQ(bow->lastThrowType, ThrowType::PARABOLA);
}

// A refused draw must leave the bow as it was: still able to throw, with the very same arrow
// nocked. The pointer comparison would catch an arrow that was swapped or spent.
TEST_F(BowTest, ADrawBelowTheMinimumFiresNothingAndStartsNoReload) {
    Projectile* nocked = bow->GetProjectile();
    ASSERT_NE(nocked, nullptr);
    bow->ThrowProjectile(0.05f);
    EXPECT_EQ(bow->lastThrowType, ThrowType::NONE);
    EXPECT_TRUE(bow->CanThrow());
    EXPECT_EQ(bow->GetProjectile(), nocked);
}

TEST_F(BowTest, ThePressDuringTheReloadFiresNothingAndANewArrowIsNockedAfterIt) {
    bow->SetCrossPosition({200, 540});
    bow->ThrowProjectile(0.5f);
    Projectile* flown = bow->GetProjectile();
    EXPECT_FALSE(bow->CanThrow());
    // Cleared by hand because the first shot left LINEAR here. If the second call fired, it would
    // overwrite NONE, so NONE afterwards proves that the call was ignored.
    bow->lastThrowType = ThrowType::NONE;
    bow->ThrowProjectile(0.5f);
    EXPECT_EQ(bow->lastThrowType, ThrowType::NONE);
    // The reload has to finish within these 0.6 seconds.
    RunFor(0.6f);
    EXPECT_TRUE(bow->CanThrow());
    EXPECT_NE(bow->GetProjectile(), flown);
}

// The joystick has a dead zone: deflections of 0.1 and 0.07 are ignored, while 0.5 moves the cross
// and takes control back from the lock. Without it, a resting thumb would break every lock.
TEST_F(BowTest, ASmallDeflectionNeitherMovesTheCrossNorCancelsALock) {
    bow->TapOnScreen(Vector3(TargetOnScreen(), 0.f));
    ASSERT_TRUE(bow->Locked());
    const Vector2 before = bow->CrossPosition();
    bow->JoystickExecuted(nullptr, {0.1f, 0.f});
    bow->JoystickExecuted(nullptr, {0.f, -0.07f});
    EXPECT_EQ(bow->CrossPosition(), before);
    EXPECT_TRUE(bow->Locked());
    Step();
    bow->JoystickExecuted(nullptr, {0.5f, 0.f});
    EXPECT_FALSE(bow->Locked());
    EXPECT_GT(bow->CrossPosition().x, before.x);
}

// Goes through the input simulator rather than calling TapOnScreen directly, so it also covers the
// way from a screen tap to the gesture. The cross starts away from the target to make the glide
// measurable.
TEST_F(BowTest, ATapLocksTheCrossWhichGlidesOntoTheTarget) {
    bow->SetCrossPosition({300, 300});
    sim->Tap(TargetOnScreen());
    RunFor(1.5f);
    EXPECT_TRUE(bow->Locked());
    EXPECT_LT(glm::length(bow->CrossPosition() - TargetOnScreen()), 1.f);
}

TEST_F(BowTest, ALockedTargetWalkingOffScreenReleasesTheLock) {
    bow->TapOnScreen(Vector3(TargetOnScreen(), 0.f));
    RunFor(1.f);
    ASSERT_TRUE(bow->Locked());
    const Vector2 cross = bow->CrossPosition();
    // 60 units sideways at 15 ahead is about 76 degrees off the viewing axis, far outside the
    // camera's 55 degree field of view. The cross must then stay where the lock left it instead of
    // following the target out.
    target->transform()->SetPosition({60, 0, 15});
    Step();
    EXPECT_FALSE(bow->Locked());
    EXPECT_EQ(bow->CrossPosition(), cross);
}

TEST_F(BowTest, ThePressPullAndReleaseOfTheButtonShoots) {
    bow->SetCrossPosition(Centre());
    // A pull of 150 pixels of 600 is a draw of 0.5: the cross height.
    const Vector2 from = DrawButton();
    sim->Press(0, from);
    sim->WaitFrames(2);
    for (int i = 1; i <= 10; ++i) {
        // Ten moves of 15 pixels end 150 pixels left of the start, the same point at which the
        // finger is released, so letting go adds no further pull.
        sim->Move(0, from - Vector2(15.f * float(i), 0.f));
        sim->WaitFrames(1);
    }
    sim->Release(0, from - Vector2(150.f, 0.f));
    while (sim->busy()) Step();
    Step();
    // Releasing must empty the gauge as well as shoot.
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 0.f);
    EXPECT_EQ(bow->lastPowerType, PowerType::GOOD);
    EXPECT_EQ(bow->lastThrowType, ThrowType::HOMING);  // the target stands under the cross
}

TEST_F(BowTest, HoldingSpaceDrawsAndLettingGoShoots) {
    bow->SetCrossPosition({200, 540});
    sim->Key(KeyCode::Space, true);
    sim->Wait(0.3f);  // 0.8 a second: a fill of about 0.25, a draw of 0.5
    sim->Key(KeyCode::Space, false);
    while (sim->busy()) Step();
    Step();
    EXPECT_EQ(bow->lastPowerType, PowerType::GOOD);
    EXPECT_EQ(bow->lastThrowType, ThrowType::LINEAR);
    EXPECT_FALSE(draw->drawing());
}

TEST_F(BowTest, TheBowHandicapWeakensTheDraw) {
    BowWeakness* weakness = GameObject::Create("Weakness")->AddComponent<BowWeakness>();
    // The weakness gets a frame to start before Init is called, which then scales the bow's draws
    // to 0.8 of their strength.
    Step();
    weakness->Init();
    EXPECT_FLOAT_EQ(bow->multiplyVelocity, 0.8f);
    bow->SetCrossPosition(Centre());
    // 0.5 drawn leaves 0.4: still within the band; 0.45 leaves 0.36: under.
    bow->ThrowProjectile(0.45f);
    EXPECT_EQ(bow->lastPowerType, PowerType::UNDER);
}

// The fingers start 200 pixels apart, spread to 500 and close to 100, nearer than they began. The
// zoom must keep the direction of the first spread: closing within the same pinch neither reverses
// nor stops it.
TEST_F(BowTest, APinchThatSpreadsThenClosesZoomsInOnly) {
    ASSERT_TRUE(zoom->IsActive());
    const Vector2 c = Centre();
    sim->Press(0, c - Vector2(100, 0));
    // Puts both fingers into one frame. Otherwise the first would be down alone for a frame and
    // could be taken for a single touch.
    sim->SameFrame();
    sim->Press(1, c + Vector2(100, 0));
    sim->WaitFrames(1);
    for (int i = 1; i <= 15; ++i) {
        sim->Move(0, c - Vector2(100.f + 10.f * float(i), 0));
        sim->SameFrame();
        sim->Move(1, c + Vector2(100.f + 10.f * float(i), 0));
        sim->WaitFrames(1);
    }
    for (int i = 1; i <= 20; ++i) {
        sim->Move(0, c - Vector2(250.f - 10.f * float(i), 0));
        sim->SameFrame();
        sim->Move(1, c + Vector2(250.f - 10.f * float(i), 0));
        sim->WaitFrames(1);
    }
    sim->Release(0, c - Vector2(50, 0));
    sim->SameFrame();
    sim->Release(1, c + Vector2(50, 0));
    RunFor(1.f);
    EXPECT_TRUE(zoom->isPositive);
    EXPECT_TRUE(zoom->IsPlaying());
}

// Follows a volley in its required order: PlayAction takes the bow from the player, Shoot sends an
// arrow at a given target, and EndVolley hands the bow back. Between the first and the last step
// the player cannot throw.
TEST_F(BowTest, TheVolleyStagingBlocksTheBowShootsHomeWithATrailAndReleasesIt) {
    auto* staging = GameObject::Create("Staging")->AddComponent<BowVolleyStaging>();
    staging->bowGesture = bow;
    staging->camera = camera;
    auto* animator = GameObject::Create("BowPicture")->AddComponent<Animator>();
    animator->SetController("BowVolley");
    staging->BowAnimator = Ref<Animator>(animator);
    GameObject* trailObject = GameObject::Create("Trail");
    trailObject->AddComponent<SpriteRenderer>();
    auto* trail = trailObject->AddComponent<SpriteAnimation>();
    trail->sprites = {Sprite::Load("Pictures/Targets/jar"), Sprite::Load("Pictures/Targets/vase")};
    // A trail that does not loop can finish, after which it may be picked again.
    trail->Loop = false;
    staging->TrailPowerAnimation = {Ref<SpriteAnimation>(trail)};
    Step();

    staging->PlayAction();
    Step();
    EXPECT_FALSE(bow->CanThrow());
    // The nocked arrow is taken away while the volley holds the bow; a new one appears only after
    // EndVolley and a step.
    EXPECT_EQ(bow->GetProjectile(), nullptr);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Charged"));
    bow->ThrowProjectile(0.5f);
    EXPECT_EQ(bow->lastThrowType, ThrowType::NONE);  // the player's draws wait for the volley

    staging->Shoot(target->autoTarget.Get());
    EXPECT_TRUE(trail->play);
    EXPECT_FALSE(bow->CanThrow());
    RunFor(1.5f);
    EXPECT_TRUE(target->IsDead());
    staging->SimulateTrail({100, 100});  // the only trail is still busy or done: no crash either way

    staging->EndVolley();
    Step();
    EXPECT_TRUE(bow->CanThrow());
    EXPECT_NE(bow->GetProjectile(), nullptr);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

// The hand first points at the target. While the simulated cursor travels from the screen centre
// to the target, simulateCursor stays set; when it arrives the flag clears and the hand moves to
// the draw button.
TEST_F(BowTest, TheTutorialCursorGlidesOntoTheTargetThenTheHandGoesToTheButton) {
    GameObject* canvas = GameObject::Find("Interface");
    auto rect = [canvas](const char* name) {
        auto* r = GameObject::Create(name, canvas->transform())->AddComponent<RectTransform>();
        r->sizeDelta = {50, 50};
        return r;
    };
    auto* tutorial = GameObject::Create("Tutorial")->AddComponent<BowTutorial>();
    tutorial->targetTransform = Ref<Transform>(target->transform());
    tutorial->handTransform = Ref<RectTransform>(rect("Hand"));
    tutorial->cursorTransform = Ref<RectTransform>(rect("Cursor"));
    tutorial->buttonTransform = Ref<RectTransform>(draw->GetComponent<RectTransform>());
    tutorial->camera = camera;
    // Moved off the axis, since at its first place the target projects onto the screen centre,
    // where the cursor starts, and there would be no glide to see.
    target->transform()->SetPosition({3, 2, 15});
    Step();
    EXPECT_LT(glm::length(tutorial->handTransform->GetScreenPosition() - TargetOnScreen()), 1.f);
    tutorial->SimulateMovementCursor();
    EXPECT_EQ(tutorial->cursorTransform->GetScreenPosition(), Centre());
    RunFor(2.f);
    EXPECT_FALSE(tutorial->simulateCursor);
    EXPECT_LT(glm::length(tutorial->cursorTransform->GetScreenPosition() - TargetOnScreen()), 1.f);
    EXPECT_LT(glm::length(tutorial->handTransform->GetScreenPosition() - DrawButton()), 1.f);
}

// Unlike a pinch, the wheel may reverse a zoom at once: each notch sets the direction anew.
TEST_F(BowTest, TheMouseWheelZoomsInAndOut) {
    sim->Wheel({0, 1});
    RunFor(0.1f);
    EXPECT_TRUE(zoom->isPositive);
    sim->Wheel({0, -1});
    RunFor(0.1f);
    EXPECT_FALSE(zoom->isPositive);
}

// In this mode one press starts the draw and a second one shoots, with nothing held between them.
// The loop covers a tap on the button first, then the space key, on the same bow.
TEST_F(BowTest, HoldFreeAPressStartsTheDrawWhichGrowsByItselfAndTheNextShoots) {
    draw->holdFree = true;
    bow->SetCrossPosition({200, 540});
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey);
        RunFor(2.f);  // the next arrow nocked
        // Resets the verdict, or the GOOD from the first pass would let the second pass without a
        // shot.
        bow->lastPowerType = PowerType::UNDER;
        // A full press and release, stepped until the simulator's queue is empty. The frames this
        // takes already let the draw grow a little beyond 0.8 x 0.3 = 0.24, which the tolerance of
        // 0.05 absorbs.
        auto press = [&] {
            if (byKey) sim->Key(KeyCode::Space, true), sim->WaitFrames(1), sim->Key(KeyCode::Space, false);
            else sim->Tap(DrawButton());
            while (sim->busy()) Step();
        };
        press();
        EXPECT_TRUE(draw->drawing());
        RunFor(0.3f);  // nothing held: a fill of about 0.25, a draw of 0.5
        EXPECT_NEAR(draw->draw(), 0.25f, 0.05f);
        press();
        Step();
        EXPECT_FALSE(draw->drawing());
        EXPECT_EQ(bow->lastPowerType, PowerType::GOOD);
    }
}

}  // namespace
}  // namespace veka::test
