// Missions played headless by the autoplayer: how much faster than real time a 90-second mission plays,
// and whether resident memory holds still over many missions in a row (--missions=N, 1000 by default).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/LevelTable.h"
#include "app/SceneRegistry.h"
#include "autoplay/Autoplayer.h"
#include "autoplay/AutoplaySession.h"
#include "autoplay/MissionDirector.h"
#include "autoplay/MissionWatch.h"
#include "autoplay/PracticeStrategy.h"
#include "autoplay/ProcessMemory.h"
#include "levels/practice/PracticeScene.h"
#include "mission/GameplayManager.h"
#include "platform/app/EngineSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/gl/Application.h"
#include "platform/services/Localization.h"
#include "platform/services/Log.h"
#include "platform/services/StoragePaths.h"
#include "popups/PopupManager.h"
#include "scenes/SceneTable.h"
#include "tournament/TournamentContent.h"

namespace {
using namespace veka;

// main() can lower or raise this before any benchmark runs. BM_SoakMemory reads it twice: as the
// soak length, and to recognise the last mission when it samples memory.
int g_missions = 1000;
// Game time advances by this fixed step however long the real frame took, so 90 seconds at normal
// speed is about 5400 frames on any machine.
constexpr float kFrame = 1.f / 60.f;
constexpr float kMissionSeconds = 90.f;

/// The program's set-up, headless, in a scratch data folder.
struct Game {
    Engine engine;
    std::shared_ptr<const TournamentContent> content;
    Game() {
        // The initialiser of a static runs once per process, so each Game built later shares the
        // same folder. The process id in its name keeps two runs at the same time apart.
        static const std::string dir = [] {
            auto path = std::filesystem::temp_directory_path() / ("veka-bench-" + std::to_string(::getpid()));
            std::filesystem::create_directories(path);
            return path.string();
        }();
        StoragePaths::SetDataDirOverride(dir);
        Log::SetQuiet(true);
        Localization::LoadLanguages();
        InstallStandardSystems(engine);
        LevelTable::Install();
        // Held by shared pointer because the scene registry is handed the same content that the
        // soak's director reads.
        content = std::make_shared<const TournamentContent>(TournamentContent::Load());
        SceneRegistry::Install(content, std::make_shared<const SceneTable>(SceneTable::Load()));
        SceneRegistry::RegisterAll(engine.scenes());
        Application::InstallHeadlessBackends(engine);
        GameObject::Create("PopupManager")->AddComponent<PopupManager>();
    }
    void Frame() {
        Input::BeginFrame();
        engine.Frame(kFrame);
    }
};

// The practice room with a 90-second clock, played until the clock ends it by a player pressing "Hit"
// again and again.
void BM_NinetySecondMission(benchmark::State& state) {
    Game game;
    MissionWatch& watch = MissionWatch::Install(game.engine);
    Autoplayer& player = Autoplayer::Install(game.engine, 1.f, 7, kFrame);
    player.strategies = [](const std::string&) {
        auto practice = std::make_unique<PracticeStrategy>();
        // 1,073,741,824, far more than 90 seconds of play can reach, so that the clock and not the
        // goal ends the mission.
        practice->goal = 1 << 30;
        return practice;
    };
    double played = 0.0, wall = 0.0;
    int64_t frames = 0;
    for (auto _ : state) {
        // Must come before the play loop, which tests missionEnded(): the previous mission's
        // result may not count for this one.
        watch.Forget();
        Time::timeScale = 1.f;  // the last mission's end paused the clock
        game.engine.scenes().LoadScene(kPracticeSceneName);
        // Set after the load, because Current() has to be the manager of the scene just loaded.
        GameplayManager::Current()->SetChronometerTime(kMissionSeconds);
        // Started after the load, so the counters leave loading out, while the benchmark's own
        // time per iteration includes it.
        const auto start = std::chrono::steady_clock::now();
        const int64_t first = Time::frameCount;
        while (!watch.missionEnded()) game.Frame();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        played += watch.report().gameSeconds;
        frames += Time::frameCount - first;
        // Another ending means less than the full clock was played, so the run is reported as an
        // error.
        if (watch.report().ending != "TIMEOUT") state.SkipWithError("the mission did not run to its clock");
    }
    state.counters["gameSeconds"] = played / double(state.iterations());
    // Both are sums over all iterations: 450 game seconds played in 1.5 real seconds give 300.
    state.counters["timesRealTime"] = played / wall;
    // 1 would be a whole 60 Hz frame: 27000 frames in 2.7 s are 0.1 ms each, a share of 0.006.
    state.counters["frameShareOf16.7ms"] = wall / double(frames) / (1.0 / 60.0);
    state.counters["hits"] = double(watch.report().hits);
}
BENCHMARK(BM_NinetySecondMission)->Unit(benchmark::kMillisecond)->Iterations(5);

// Missions in a row, as `--soak` plays them: resident memory after the 10th and after the last.
void BM_SoakMemory(benchmark::State& state) {
    for (auto _ : state) {
        Game game;
        MissionDirector director(game.engine, *game.content,
                                 [&game] { SceneRegistry::AddControllers(game.engine.scenes().DontDestroyOnLoadScene()); });
        SessionOptions options;
        options.autoplay = true;
        options.seed = 11;
        options.soak = g_missions;
        AutoplaySession session(game.engine, director, options, std::nullopt);
        int64_t rss10 = 0, rssLast = 0;
        // With a soak of exactly 10 missions both tests match on the same call, and the growth
        // comes out near zero.
        session.onMission = [&](const PlayReport&, int n) {
            if (n == 10) rss10 = ProcessMemory::ResidentKb();
            if (n == g_missions) rssLast = ProcessMemory::ResidentKb();
        };
        std::string error;
        if (!session.Begin(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        float dt = kFrame;
        // BeforeFrame decides whether another frame is due. The loop repeats Game::Frame by hand
        // so that it can pass dt instead of the constant.
        while (session.BeforeFrame(dt)) {
            Input::BeginFrame();
            game.engine.Frame(dt);
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        session.Finish(error);
        state.counters["missions"] = double(session.missions().size());
        state.counters["rssAfter10thKb"] = double(rss10);
        state.counters["rssAfterLastKb"] = double(rssLast);
        // Without a sample after the 10th mission the growth reads 0 rather than dividing by zero.
        state.counters["growthPercent"] = rss10 > 0 ? 100.0 * double(rssLast - rss10) / double(rss10) : 0.0;
        state.counters["frameShareOf16.7ms"] = wall / double(session.framesRun()) / (1.0 / 60.0);
        // Integer arithmetic, multiplied first: from 200000 KiB the limit is 210000. Passing it
        // prints a warning and does not fail the benchmark.
        if (rss10 > 0 && rssLast > rss10 * 105 / 100)
            std::fprintf(stderr, "soak: resident memory grew by more than 5%% (%lld -> %lld KiB)\n", (long long)rss10,
                         (long long)rssLast);
    }
}
BENCHMARK(BM_SoakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    // --missions=N: the soak's length (at least 10).
    int kept = 1;
    // Takes --missions out and closes the gap in place. kept never passes i, so no unread argument
    // is overwritten. With "--missions=50 --benchmark_filter=Soak" g_missions becomes 50, the
    // filter moves to argv[1] and argc becomes 2.
    for (int i = 1; i < argc; ++i) {
        // atoi gives 0 for text that is not a number, which the lower bound turns into 10, the
        // mission of the first memory sample.
        if (std::strncmp(argv[i], "--missions=", 11) == 0) g_missions = std::max(10, std::atoi(argv[i] + 11));
        else argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
