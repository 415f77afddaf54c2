// Walking targets: 32 patrols on a courtyard's navigation mesh (a 40 × 40 floor, 24 crates). The patrols'
// frame (the crowd moving every agent, each walk reading its remaining distance and taking its next
// waypoint); the frame in which all 32 are sent somewhere new at once (the crowd's path queue spreads the
// searches over frames); and 32 full path queries in a row (nearest polygons, search, corners), a burst the
// game never makes. Figures read as a share of a 16.7 ms frame ("percent_of_frame").
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/services/Log.h"
#include "targets/TargetMovement.h"

namespace {
using namespace veka;

constexpr int kAgents = 32;
constexpr double kFrameSeconds = 1.0 / 60.0;

NavMeshGeometry Courtyard() {
    NavMeshGeometry g;
    g.AddFloor({-20, -20}, {20, 20}, 0.f);
    for (int i = 0; i < 24; ++i) g.AddBlock({-15.f + float(i % 6) * 6.f, 0.6f, -12.f + float(i / 6) * 8.f}, {1.6f, 1.2f, 1.6f});
    return g;
}

/// Free points of the courtyard, between the crates.
std::vector<Vector3> Points(std::mt19937& rng, int n) {
    std::uniform_int_distribution<int> cx(0, 6), cz(0, 4);
    std::vector<Vector3> p;
    for (int i = 0; i < n; ++i) p.push_back({-18.f + float(cx(rng)) * 6.f, 0.f, -16.f + float(cz(rng)) * 8.f});
    return p;
}

void ShareOfFrame(benchmark::State& state) {
    state.counters["percent_of_frame"] = benchmark::Counter(double(state.iterations()) * kFrameSeconds / 100.0,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PathQueries(benchmark::State& state) {
    Log::Capture quiet;
    auto engine = std::make_unique<Engine>();
    auto* surface = GameObject::Create("Ground")->AddComponent<NavMeshSurface>();
    surface->Build(Courtyard());
    std::mt19937 rng(3);
    const auto from = Points(rng, kAgents), to = Points(rng, kAgents);
    float total = 0.f;
    for (auto _ : state)
        for (int i = 0; i < kAgents; ++i) {
            float length = 0.f;
            if (surface->PathLength(from[size_t(i)], to[size_t(i)], length)) total += length;
        }
    benchmark::DoNotOptimize(total);
    state.counters["polygons"] = surface->polygonCount();
    ShareOfFrame(state);
}
BENCHMARK(BM_PathQueries)->Unit(benchmark::kMicrosecond);

/// 32 patrols, each on a long route of waypoints between the crates (so that no walk ends during the run).
struct Patrols {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::vector<TargetMovement*> walks;
    std::vector<Transform*> grid;

    explicit Patrols(std::mt19937& rng) {
        GameObject::Create("Ground")->AddComponent<NavMeshSurface>()->Build(Courtyard());
        const auto starts = Points(rng, kAgents);
        for (int x = 0; x < 7; ++x)
            for (int z = 0; z < 5; ++z) {
                grid.push_back(GameObject::Create("Waypoint")->transform());
                grid.back()->SetPosition({-18.f + float(x) * 6.f, 0.f, -16.f + float(z) * 8.f});
            }
        std::uniform_int_distribution<size_t> pick(0, grid.size() - 1);
        for (int i = 0; i < kAgents; ++i) {
            GameObject* go = GameObject::Create("Patrol");
            go->transform()->SetPosition(starts[size_t(i)]);
            auto* walk = go->AddComponent<TargetMovement>();
            walk->agent = go->AddComponent<NavMeshAgent>();
            walk->speed = 3.f;
            for (int k = 0; k < 400; ++k) walk->targets.emplace_back(grid[pick(rng)]);
            walks.push_back(walk);
        }
        engine->RunFrames(30, 1.f / 60.f);
    }
    double Waypoints() const {
        double n = 0;
        for (TargetMovement* walk : walks) n += walk->_currentIdTarget;
        return n;
    }
};

void BM_PatrolFrame(benchmark::State& state) {
    Log::Capture quiet;
    std::mt19937 rng(5);
    Patrols patrols(rng);
    float total = 0.f;
    for (auto _ : state) {
        patrols.engine->Frame(1.f / 60.f);
        for (TargetMovement* walk : patrols.walks) total += walk->agent->remainingDistance();
    }
    benchmark::DoNotOptimize(total);
    state.counters["waypoints_reached"] = patrols.Waypoints();
    ShareOfFrame(state);
}
BENCHMARK(BM_PatrolFrame)->Unit(benchmark::kMicrosecond);

/// Every patrol sent to a new free point of the courtyard (each its own) in the same frame: that frame, or the
/// first frames while the crowd's queue works on their searches; untimed, a second of walking between bursts.
void BM_AllRetargetFrame(benchmark::State& state) {
    Log::Capture quiet;
    std::mt19937 rng(7);
    Patrols patrols(rng);
    const int frames = int(state.range(0));
    int turn = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < patrols.walks.size(); ++i) patrols.walks[i]->agent->SetDestination(patrols.grid[(i + size_t(turn) * 11) % patrols.grid.size()]->position());
        for (int f = 0; f < frames; ++f) patrols.engine->Frame(1.f / 60.f);
        state.PauseTiming();
        patrols.engine->RunFrames(60 - frames, 1.f / 60.f);
        ++turn;
        state.ResumeTiming();
    }
    ShareOfFrame(state);
    state.counters["frames"] = frames;
}
BENCHMARK(BM_AllRetargetFrame)->Arg(1)->Unit(benchmark::kMicrosecond);

/// The same frame with no patrol: what the engine's frame costs on its own, to subtract.
void BM_EmptyFrame(benchmark::State& state) {
    Log::Capture quiet;
    auto engine = std::make_unique<Engine>();
    for (auto _ : state) engine->Frame(1.f / 60.f);
    ShareOfFrame(state);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
