/*
 * Tests the cycle shared by the powers: idle, charging, ready, playing, stopped and, if asked,
 * charging again. Reload starts the charge, frames advance it, and Play is accepted only from the
 * ready state; events report progress along the way. The gauge listens to a power and turns its
 * state into a fill amount and a usable button. Durations run on game time or real time as
 * configured, and tests that change the global time scale depend on when they do so.
 */
#include <gtest/gtest.h>

#include <vector>

#include "mission/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/InputSimulator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "powers/PowerGauge.h"
#include "powers/SpecialPower.h"
#include "support/HeadlessFixture.h"

namespace veka::test {
namespace {

class SpecialPowerTest : public HeadlessFixture {
protected:
    // The durations are set inside the build scope, so they are in place before the scope closes.
    SpecialPower* MakePower(float reloadTime, float playingTime) {
        Scene::BuildScope scope;
        auto* power = GameObject::Create("Power")->AddComponent<SpecialPower>();
        power->reloadTime = reloadTime;
        power->playingTime = playingTime;
        return power;
    }
    /// Charged and ready.
    SpecialPower* ReadyPower(float playingTime = 5.f) {
        // With no charge time, one frame after Reload is enough to become ready.
        SpecialPower* power = MakePower(0.f, playingTime);
        power->Reload();
        Step();
        EXPECT_TRUE(power->IsActive());
        return power;
    }
};

TEST_F(SpecialPowerTest, ADecrementalChargeRunsFromOneToZeroOverItsGameTimeThenTheButtonWakes) {
    SpecialPower* power = MakePower(10.f, 5.f);
    power->reloadDecrementalDisplay = true;
    std::vector<float> reloads;
    std::vector<float> shown;
    float shownWhenActive = -1.f;
    power->onReload.AddListener([&](float v) { reloads.push_back(v); });
    power->onReloading.AddListener([&](float v) { shown.push_back(v); });
    // Copies the last value displayed when the power becomes active. Finding 0 there proves that
    // the final progress event comes before onActive.
    power->onActive.AddListener([&] { shownWhenActive = shown.back(); });
    Step();
    power->Reload();
    // A decremental display starts at 1, and Reload reports that start once, inside the call.
    EXPECT_EQ(reloads, std::vector<float>{1.f});

    Time::timeScale = 0.5f;  // the game clock: twenty real seconds for ten of game time
    // 19.8 real seconds at half speed are 9.9 s of charge, just short of 10. The next 0.3 s bring
    // it to 10.05 s.
    RunFor(19.8f);
    EXPECT_FALSE(power->IsActive());
    EXPECT_GT(shown.back(), 0.f);
    RunFor(0.3f);
    EXPECT_TRUE(power->IsActive());
    EXPECT_FALSE(power->IsReloading());
    EXPECT_EQ(shownWhenActive, 0.f);
    // The displayed value may repeat but must not rise.
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_LE(shown[i], shown[i - 1]);
}

TEST_F(SpecialPowerTest, PressesWhileChargingOrPlayingDoNothing) {
    SpecialPower* power = MakePower(2.f, 3.f);
    int plays = 0;
    power->onPlay.AddListener([&] { ++plays; });
    Step();
    power->Play();  // idle: never charged
    power->Reload();
    RunFor(1.f);
    power->Play();  // charging
    EXPECT_EQ(plays, 0);
    // Brings the charge to 2.1 s in total, past the 2 s needed.
    RunFor(1.1f);
    power->Play();
    EXPECT_EQ(plays, 1);
    RunFor(1.f);
    power->Play();  // playing
    EXPECT_EQ(plays, 1);
    // Counts accepted uses: the refused presses before and during play leave it at 1.
    EXPECT_EQ(power->_currentNumberPlayingTime, 1.f);
    EXPECT_TRUE(power->IsPlaying());
    // The power stays active while it plays; active alone does not mean that Play will be
    // accepted.
    EXPECT_TRUE(power->IsActive());
}

TEST_F(SpecialPowerTest, PlayRunsOutThenStopsAndChargesAgainOnlyWhenAsked) {
    for (bool reloadOnStop : {false, true}) {
        SpecialPower* power = ReadyPower(2.f);
        // The first charge was instant; this longer time applies to the recharge after the stop.
        power->reloadTime = 2.f;
        power->reloadOnStop = reloadOnStop;
        power->playingDecrementalDisplay = true;
        std::vector<float> playing;
        int stops = 0;
        power->onPlaying.AddListener([&](float v) { playing.push_back(v); });
        power->onStop.AddListener([&] { ++stops; });
        power->Play();
        RunFor(2.1f);
        EXPECT_EQ(stops, 1);
        EXPECT_EQ(playing.back(), 0.f);
        EXPECT_FALSE(power->IsPlaying());
        EXPECT_FALSE(power->IsActive());
        EXPECT_EQ(power->IsReloading(), reloadOnStop) << "reload on stop " << reloadOnStop;
        // The recharge begins near 2 s, so at 4.1 s it is complete if one was asked for. Without
        // it the power is still inactive.
        RunFor(2.f);
        EXPECT_EQ(power->IsActive(), reloadOnStop);
    }
}

TEST_F(SpecialPowerTest, UsesBeyondTheLimitAreRefused) {
    SpecialPower* power = ReadyPower(1.f);
    power->maxNumberPlayingTimes = 1.f;
    power->reloadOnStop = true;
    power->Play();
    RunFor(1.1f);
    EXPECT_FALSE(power->IsReloading());  // used up: it no longer charges
    // Forces the ready state by hand, so that the refusal below can come only from the limit on
    // uses and not from a missing charge.
    power->isActive = true;
    power->Play();
    EXPECT_FALSE(power->IsPlaying());
}

TEST_F(SpecialPowerTest, BothClocksFreezeWhileTheMissionIsPaused) {
    auto* mission = GameObject::Create("Mission")->AddComponent<GameplayManager>();
    struct Case {
        bool useTimeScale;
        float timeScale;
        bool paused;
        float expected;  // charge seconds after one real second
    };
    // At half speed the game clock gives 0.5 s of charge per real second and the real clock gives
    // 1 s. A pause gives 0 for both, even though the real clock ignores the time scale.
    const std::vector<Case> cases = {
        {true, 0.5f, false, 0.5f}, {false, 0.5f, false, 1.f}, {true, 1.f, true, 0.f}, {false, 1.f, true, 0.f}};
    for (const Case& c : cases) {
        // A charge of 100 s cannot finish during the one second measured.
        SpecialPower* power = MakePower(100.f, 1.f);
        power->gameplayManager = mission;
        power->_useTimeScale = c.useTimeScale;
        Step();
        power->Reload();
        // The scale is set before the pause, because pausing changes the scale itself and keeps
        // the earlier one to resume with.
        Time::timeScale = c.timeScale;
        if (c.paused) mission->SetPause(true);
        RunFor(1.f);
        EXPECT_NEAR(power->_currentReloadTime, c.expected, 0.02f) << "game clock " << c.useTimeScale << " paused " << c.paused;
        if (c.paused) mission->SetPause(false);
        // The scale is global, so it goes back to normal before the next case.
        Time::timeScale = 1.f;
    }
}

TEST_F(SpecialPowerTest, TheGaugeShowsTheCycleAndItsButtonOrKeyTriggersOnlyWhenReady) {
    // Clicks and keys are simulated through the engine's input and pass through the event system
    // and the canvas raycaster to the button, rather than calling the power directly.
    auto& sim = InputSimulator::Install(*engine);
    EventSystem::Install(*engine);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<GraphicRaycaster>();
    GameObject* buttonObject = GameObject::Create("PowerButton", canvas->transform());
    buttonObject->AddComponent<RectTransform>()->sizeDelta = {200, 200};
    auto* fill = buttonObject->AddComponent<Image>();
    auto* button = buttonObject->AddComponent<Button>();

    SpecialPower* power = MakePower(1.f, 1.f);
    power->reloadOnStop = true;
    auto* gauge = GameObject::Create("Gauge")->AddComponent<PowerGauge>();
    gauge->power = power;
    gauge->fill = fill;
    gauge->button = button;
    gauge->key = KeyCode::Space;
    Step();
    int plays = 0;
    power->onPlay.AddListener([&] { ++plays; });
    auto click = [&] {
        // Taps the middle of the screen, where the button lies, and gives the press and release a
        // few frames to be handled.
        sim.Tap({960, 540});
        StepFrames(3);
    };

    power->Reload();
    RunFor(0.5f);
    // Half of the 1 s charge shows as a half-filled gauge; the tolerance allows for frame length.
    EXPECT_NEAR(fill->fillAmount(), 0.5f, 0.05f);
    EXPECT_FALSE(button->interactable());
    click();
    EXPECT_EQ(plays, 0);
    RunFor(0.6f);
    EXPECT_TRUE(button->interactable());
    EXPECT_EQ(fill->fillAmount(), 1.f);
    click();
    EXPECT_EQ(plays, 1);
    // The button switches off as soon as play starts, although the power itself remains active.
    EXPECT_FALSE(button->interactable());
    RunFor(1.1f);  // played out, charging again
    EXPECT_FALSE(button->interactable());
    // With the 1.1 s before, this covers 1 s of play and 1 s of recharge, so the key press finds
    // the power ready.
    RunFor(1.f);
    sim.Key(KeyCode::Space, true);
    sim.Key(KeyCode::Space, false);
    StepFrames(3);
    EXPECT_EQ(plays, 2);
}

}  // namespace
}  // namespace veka::test
