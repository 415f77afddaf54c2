// One frame of the throwing systems: 64 shurikens in flight, each looking ahead along its path every frame
// (and cast on the physics steps by the tunnelling guard) among 200 colliders on the hit layers; weapons
// that strike something are thrown again. Measured two ways: the throwing components' own frame (their
// hooks and the queries they make, the guard counted on every frame although steps come at 50 Hz), and the
// whole engine frame against the same world without weapons.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/app/EngineSetup.h"
#include "platform/core/Engine.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "throwing/ImpactManagerImproved.h"
#include "throwing/Projectile.h"
#include "throwing/ProjectileManager.h"
#include "throwing/ThrowSimulation.h"
#include "throwing/ThrowingStressScene.h"

namespace {
using namespace veka;
using Clock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kFrameBudget = 0.0167;

std::unique_ptr<Engine> MakeEngine() {
    auto engine = std::make_unique<Engine>();
    InstallStandardSystems(*engine);
    engine->AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>()));
    return engine;
}

void Report(benchmark::State& state, double seconds) {
    const double perFrame = seconds / double(state.iterations());
    state.counters["percent_of_16_7ms"] = perFrame / kFrameBudget * 100.0;
}

void BM_ThrowingFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    auto engine = MakeEngine();
    ThrowingStressScene scene;
    scene.Build(7);
    for (int i = 0; i < 600; ++i) {  // every path flown a few times: contacts and capacities settled
        scene.Relaunch();
        engine->Frame(float(kFrameSeconds));
    }
    double seconds = 0, flying = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        scene.Relaunch();
        engine->Frame(float(kFrameSeconds));
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
        flying += scene.inFlight();
    }
    Report(state, seconds);
    state.counters["in_flight"] = flying / double(state.iterations());
}
BENCHMARK(BM_ThrowingFrame)->Unit(benchmark::kMicrosecond);

/// The throwing components' work of one frame, called as the engine calls it: the tunnelling guards (as on a
/// physics step), the detectors' look-ahead, then the flights. The frame's first query syncs the world.
void BM_ThrowingSystems(benchmark::State& state) {
    Log::SetQuiet(true);
    auto engine = MakeEngine();
    ThrowingStressScene scene;
    scene.Build(7);
    for (int i = 0; i < 600; ++i) {
        scene.Relaunch();
        engine->Frame(float(kFrameSeconds));
    }
    struct Parts {
        ImpactManagerImproved* guard;
        Projectile* projectile;
    };
    std::vector<Parts> weapons;
    for (const auto& member : scene.launcher()->protectilesPool)
        weapons.push_back({static_cast<ImpactManagerImproved*>(member->_impactManager.Get()), member.Get()});
    Time::deltaTime = float(kFrameSeconds);
    double seconds = 0, flying = 0;
    for (auto _ : state) {
        ++Time::frameCount;  // a new frame: the first query syncs the moved transforms
        Time::time += kFrameSeconds;
        const auto t0 = Clock::now();
        scene.Relaunch();
        for (const Parts& w : weapons)
            if (w.guard->isActiveAndEnabled()) w.guard->FixedUpdate();
        for (const Parts& w : weapons)
            if (w.guard->isActiveAndEnabled()) w.guard->Update();
        for (const Parts& w : weapons) {
            if (ThrowSimulation* s = w.projectile->ThrowSimulation(); s && s->isActiveAndEnabled()) s->Update();
            w.projectile->Update();
        }
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
        flying += scene.inFlight();
    }
    Report(state, seconds);
    state.counters["in_flight"] = flying / double(state.iterations());
}
BENCHMARK(BM_ThrowingSystems)->Unit(benchmark::kMicrosecond);

/// The same colliders without a weapon: what the frame costs apart from the throwing systems.
void BM_FrameWithoutWeapons(benchmark::State& state) {
    Log::SetQuiet(true);
    auto engine = MakeEngine();
    ThrowingStressScene scene;
    scene.Build(7);
    scene.launcher()->gameObject()->SetActive(false);
    engine->Frame(float(kFrameSeconds));
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engine->Frame(float(kFrameSeconds));
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    Report(state, seconds);
}
BENCHMARK(BM_FrameWithoutWeapons)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
