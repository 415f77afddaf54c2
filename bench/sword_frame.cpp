// The heaviest moments of the sword missions, headless: every food item of the market in the air with two
// blades slicing through them, and the mine-cart ride with every target on the track and two blades.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/LevelTable.h"
#include "levels/voleur/Merchant.h"
#include "levels/voleur/VoleurManager.h"
#include "levels/voleur/VoleurScene.h"
#include "levels/wagonnet/WagonnetManager.h"
#include "levels/wagonnet/WagonnetScene.h"
#include "platform/app/EngineSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSimulator.h"
#include "platform/render/Camera.h"
#include "platform/services/Log.h"
#include "powers/DoubleSword.h"
#include "gestures/SlideSwipeGesture.h"
#include "targets/TargetCutting.h"
#include "targets/ThrowTarget.h"

namespace {
using namespace veka;

constexpr float kFrame = 1.f / 60;

// Walks the root objects of the active scene and gathers their T components, passing true so that
// inactive ones are included. The pointers are borrowed from the scene, so a list must be
// collected again after another scene load.
template <class T>
std::vector<T*> Items(Engine& engine) {
    std::vector<T*> out;
    for (GameObject* root : engine.scenes().GetActiveScene()->GetRootGameObjects())
        for (T* item : root->GetComponentsInChildren<T>(true)) out.push_back(item);
    return out;
}

// Loads the scene registered under the index and runs a frame before asking for the current
// mission, then runs another once play has begun. The result is null when the scene leaves no
// current mission; callers also cast it to the manager they expect, so a wrong type ends up as
// null too.
GameplayManager* Play(Engine& engine, int index) {
    engine.scenes().LoadScene(index);
    engine.Frame(kFrame);
    GameplayManager* mission = GameplayManager::Current();
    if (mission && !mission->gameStarted()) mission->PlayGame();
    // Allows as many simultaneous swipes as Slice has fingers. A scene without this object is left
    // as it is.
    if (auto* slide = GameObject::Find("SlideSwipe")) slide->GetComponent<SlideSwipeGesture>()->MaxSwipe(2);
    engine.Frame(kFrame);
    return mission;
}

// Two fingers sweeping back and forth across the middle of the screen.
void Slice(InputSimulator& sim) {
    // Called every frame, but a new gesture starts only once the simulator has finished the last
    // one, so gestures do not pile up.
    if (sim.busy()) return;
    sim.MultiSwipe({{200.f, 500.f}, {200.f, 700.f}}, {1500.f, 0.f}, 0.5f);
}

void BM_VoleurAllFoodInTheAir(benchmark::State& state) {
    Log::SetQuiet(true);
    LevelTable::Install();
    Engine engine;
    InstallStandardSystems(engine);
    InputSimulator& sim = InputSimulator::Install(engine);
    engine.scenes().Register(1, "VOLEUR", [](Scene& s) { BuildVoleurScene(s); });
    auto* voleur = dynamic_cast<VoleurManager*>(Play(engine, 1));
    if (!voleur) {
        state.SkipWithError("no market");
        return;
    }
    voleur->_numberTargetToCut = 1000000;  // the market never closes
    // Current and maximum health are raised together, so the mission starts the run at full
    // health.
    voleur->_maxHealth = voleur->_health = 1000000.f;
    Camera* camera = Camera::main();
    const std::vector<ThrowTarget*> items = Items<ThrowTarget>(engine);
    auto launch = [&] {
        for (ThrowTarget* item : items) {
            // Food still in flight keeps its path; only items that are hidden or have stopped
            // flying are thrown again.
            if (item->gameObject()->activeSelf() && item->isThrowing()) continue;
            const Vector3 start = camera->ViewportToWorldPoint({0.1f + 0.8f * float(&item - &items[0]) / float(items.size()), 0.15f, 20.f});
            const Vector3 end = camera->ViewportToWorldPoint({0.9f - 0.8f * float(&item - &items[0]) / float(items.size()), 0.15f, 2.f});
            // An item that is still active but no longer flying is put away first, so that every
            // Throw starts from a hidden item.
            if (item->gameObject()->activeSelf()) Merchant::Hide(*item);
            item->Throw(start, end);
        }
    };
    launch();
    int frame = 0;
    for (auto _ : state) {
        Slice(sim);
        engine.Frame(kFrame);
        // Food is topped up every 20 frames, a third of a second of game time at 60 frames per
        // second. The clock is paused meanwhile, so the launches themselves are not measured.
        if (++frame % 20 == 0) {
            state.PauseTiming();
            launch();
            state.ResumeTiming();
        }
    }
    // Counts the whole pool collected at the start, not the items in the air at one moment.
    state.counters["items"] = double(items.size());
}
BENCHMARK(BM_VoleurAllFoodInTheAir)->Unit(benchmark::kMicrosecond);

void BM_WagonnetRide(benchmark::State& state) {
    Log::SetQuiet(true);
    LevelTable::Install();
    Engine engine;
    InstallStandardSystems(engine);
    InputSimulator& sim = InputSimulator::Install(engine);
    engine.scenes().Register(2, "WAGONNET", [](Scene& s) { BuildWagonnetScene(s); });
    auto* ride = dynamic_cast<WagonnetManager*>(Play(engine, 2));
    if (!ride) {
        state.SkipWithError("no ride");
        return;
    }
    // Every target stays up, so the blades keep sweeping over all of them; the ride loops.
    std::vector<TargetCutting*> items = Items<TargetCutting>(engine);
    int frame = 0;
    for (auto _ : state) {
        Slice(sim);
        engine.Frame(kFrame);
        if (++frame % 20 == 0) {
            state.PauseTiming();
            // Looked at only on every twentieth frame, so an ending ride may run up to 19 frames
            // more. As 1200 is a multiple of 20, the forced restart is reached too: every 1200
            // frames, or 20 seconds of game time.
            if (ride->isEnding || frame % 1200 == 0) {
                ride = dynamic_cast<WagonnetManager*>(Play(engine, 2));
                if (!ride) break;
                // Reloading replaces the scene's objects, so the old target pointers must not be
                // used after Play.
                items = Items<TargetCutting>(engine);
            }
            for (TargetCutting* item : items) {
                // A target that was cut may be inactive, so it is switched on before it is told to
                // appear.
                item->gameObject()->SetActive(true);
                item->Appear();
            }
            state.ResumeTiming();
        }
    }
    state.counters["targets"] = double(items.size());
}
BENCHMARK(BM_WagonnetRide)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
