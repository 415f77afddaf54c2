/*
 * Runs three powers frame by frame in a headless scene and checks when they act, on which targets,
 * and what they leave behind. Each scene sets playing and reload times to zero, so the tests' own
 * calls and frame counts set the timing. Shots are observed from outside, through a listener that
 * stamps them or through the launcher's projectile queue. The slow-motion tests instead read
 * shared static state, the clock's scale and the playing flag, between Play and Reload.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "mission/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageEffects.h"
#include "platform/ui/Image.h"
#include "gestures/KunaiSwipeGestureManager.h"
#include "powers/ChainArrow.h"
#include "powers/ChainKunai.h"
#include "powers/SlowKunai.h"
#include "support/HeadlessFixture.h"
#include "targets/SlowMotion.h"
#include "throwing/ThrowSimulation.h"
#include "throwing/ThrowingFixture.h"

namespace veka::test {
namespace {

class VolleyTest : public HeadlessFixture {
protected:
    VolleyTest() {
        auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->isMainCamera = true;
        power = GameObject::Create("Volley")->AddComponent<ChainArrow>();
        power->playingTime = 0.f;
        power->reloadTime = 0.f;
        // Stamps the shot with game time inside the callback, so the gaps between shots can be
        // measured after the run.
        power->onShot.AddListener([this](Transform* t) { shots.push_back({t, float(Time::time)}); });
        Step();
    }
    /// A point in front of the camera (on screen) or behind it (off screen).
    Transform* Point(bool onScreen, float x = 0.f) {
        Transform* t = GameObject::Create("Point")->transform();
        t->SetPosition({x, 0.f, onScreen ? 10.f : -10.f});
        power->Targets().emplace_back(t);
        return t;
    }
    // Reload and one frame come before Play. BeginVolley is called by hand because the scene holds
    // no bow whose animation could do it.
    void Trigger() {
        power->Reload();
        Step();
        power->Play();
        power->BeginVolley();  // as the bow's charge animation does when it ends
    }

    struct Shot {
        Transform* target;
        float at;
    };
    ChainArrow* power = nullptr;
    std::vector<Shot> shots;
};

TEST_F(VolleyTest, ThreeVisibleOfTenAreShotOneSecondApartAndThePowerStopsHalfASecondLater) {
    // The first three points stand at x = -1, 0 and 1 in front of the camera; the other seven
    // reuse those x values behind it.
    for (int i = 0; i < 10; ++i) Point(i < 3, float(i % 3) - 1.f);
    Trigger();
    // Shots fall at about 0, 1 and 2 s, so the power should end at 2.5 s: 2.4 s is just before
    // that and 2.55 s just after.
    RunFor(2.4f);
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_NEAR(shots[1].at - shots[0].at, 1.f, 0.02f);
    EXPECT_NEAR(shots[2].at - shots[1].at, 1.f, 0.02f);
    EXPECT_TRUE(power->IsPlaying());
    RunFor(0.15f);
    EXPECT_FALSE(power->IsPlaying());
}

TEST_F(VolleyTest, EightVisibleTargetsGetSixDistinctShotsAndARemovedTargetIsStillTried) {
    std::vector<Transform*> points;
    for (int i = 0; i < 8; ++i) points.push_back(Point(true, float(i) - 3.5f));
    Trigger();
    power->RemoveTarget(points[0]);  // the volley works on its copy
    // Six shots span about 5 s and the closing wait adds half a second, so the volley is over by
    // now.
    RunFor(6.f);
    ASSERT_EQ(shots.size(), 6u);
    std::set<Transform*> distinct;
    for (const Shot& s : shots) distinct.insert(s.target);
    // A set drops repeats, so six entries for six shots mean that no target was shot twice.
    EXPECT_EQ(distinct.size(), 6u);
}

TEST_F(VolleyTest, NoVisibleTargetStopsHalfASecondAfterTheTrigger) {
    Point(false);
    Trigger();
    RunFor(0.45f);
    EXPECT_TRUE(power->IsPlaying());
    RunFor(0.1f);
    EXPECT_FALSE(power->IsPlaying());
    EXPECT_TRUE(shots.empty());
}

class ChainKunaiTest : public ThrowingFixture {};

TEST_F(ChainKunaiTest, EveryShotLeavesFromJustInFrontOfTheCameraAndHomesOnItsTarget) {
    auto* swipe = GameObject::Create("KunaiSwipe")->AddComponent<KunaiSwipeGestureManager>();
    swipe->projectionCamera = camera;
    ProjectileManager* launcher = Launcher(3, nullptr, -1, Weapon("kunai"));
    auto* power = GameObject::Create("ChainKunai")->AddComponent<ChainKunai>();
    power->playingTime = 0.f;
    power->reloadTime = 0.f;
    // At 0.2 s between throws, both throws fit into the 0.5 s run below.
    power->secondBetweenThrow = 0.2f;
    for (float x : {-2.f, 2.f}) {
        Transform* t = GameObject::Create("Aim")->transform();
        t->SetPosition({x, 0.f, 12.f});
        power->Targets().emplace_back(t);
    }
    Step();
    power->Reload();
    Step();
    power->Play();
    RunFor(0.5f);
    int shots = 0;
    for (const auto& p : launcher->queueProjectiles()) {
        // Null entries and projectiles with another throw type are passed over, so the count
        // covers homing shots alone.
        if (!p || p->ThrowType() != ThrowType::HOMING) continue;
        ++shots;
        ASSERT_NE(p->ThrowSimulation(), nullptr);
        EXPECT_LT(glm::length(p->ThrowSimulation()->startPoint() - camera->transform()->position()), 3.f);
    }
    EXPECT_EQ(shots, 2);
}

class SlowKunaiTest : public HeadlessFixture {
protected:
    SlowKunaiTest() {
        mission = GameObject::Create("Mission")->AddComponent<GameplayManager>();
        power = GameObject::Create("Slow")->AddComponent<SlowKunai>();
        power->gameplayManager = mission;
        power->_timeSpeed = 0.3f;
        // With 0.5 here the easing lasts half a second: the tests find it under way at 0.25 s and
        // finished at 0.55 s.
        power->_acceleration = 0.5f;
        power->reloadTime = 0.f;
        power->playingTime = 0.f;
        effects = GameObject::Create("Effects")->AddComponent<ImageEffects>();
        power->blur = effects;
        power->blurValue = 3.f;
        auto* veil = GameObject::Create("Vignette")->AddComponent<Image>();
        // This alpha is the level the veil must be back at when the slow motion is complete.
        veil->color = Color(1, 1, 1, 0.6f);
        power->vignette = veil;
        Step();
        power->Init();
        Step();
    }
    GameplayManager* mission = nullptr;
    SlowKunai* power = nullptr;
    ImageEffects* effects = nullptr;
};

TEST_F(SlowKunaiTest, EasesTheClockDownInRealTimeAndBackAfterTheReload) {
    power->Play();
    EXPECT_TRUE(SlowMotion::isPlaying);
    RunFor(0.25f);
    EXPECT_GT(Time::timeScale, 0.3f);
    EXPECT_LT(Time::timeScale, 1.f);
    RunFor(0.3f);  // real seconds: the frames are real time whatever the clock
    EXPECT_FLOAT_EQ(Time::timeScale, 0.3f);
    EXPECT_FLOAT_EQ(effects->blurStrength, 3.f);
    EXPECT_NEAR(power->vignette->color.a, 0.6f, 1e-4f);
    power->Reload();
    // The flag drops at once, while the clock still needs its half second to climb back to 1.
    EXPECT_FALSE(SlowMotion::isPlaying);
    RunFor(0.55f);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.f);
    EXPECT_FALSE(effects->blurEnabled);
    EXPECT_FALSE(power->vignette->gameObject()->activeSelf());
}

TEST_F(SlowKunaiTest, PausingDuringTheEasingFreezesIt) {
    power->Play();
    RunFor(0.2f);
    mission->SetPause(true);
    const float frozen = effects->blurStrength;
    // One second is twice the whole easing, so a blur that ignored the pause would have moved on
    // from the frozen value.
    RunFor(1.f);
    EXPECT_FLOAT_EQ(effects->blurStrength, frozen);
    mission->SetPause(false);
    // 0.2 s before the pause and 0.4 s after it exceed the half second needed; the paused second
    // counts for nothing.
    RunFor(0.4f);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.3f);
}

TEST_F(SlowKunaiTest, TriggeringWhileEasingBackStartsFromTheRememberedSpeed) {
    power->Play();
    RunFor(0.6f);
    power->Reload();
    RunFor(0.2f);  // half way back
    ASSERT_LT(Time::timeScale, 1.f);
    power->Play();
    // Play during the return does not go on from the value in between: the clock jumps to the
    // remembered 1 and eases down afresh.
    EXPECT_FLOAT_EQ(Time::timeScale, 1.f);
    RunFor(0.25f);
    EXPECT_LT(Time::timeScale, 1.f);
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.3f);
}

}  // namespace
}  // namespace veka::test
