#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <random>
#include <string>

#include "samples/EngineSample.h"
#include "popups/PopupManager.h"
#include "platform/app/EngineSetup.h"
#include "samples/SampleScene.h"
#include "platform/render/gl/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/ContentFile.h"
#include "platform/services/Localization.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"
#include "platform/services/StoragePaths.h"
#include "persistence/SaveManager.h"
#include "app/SceneRegistry.h"
#include "services/GameServicesManager.h"
#include "scenes/FirstScene.h"
#include "scenes/SceneTable.h"
#include "services/LanguageManager.h"
#include "tournament/TournamentCli.h"
#include "tournament/TournamentContent.h"
#include "veka/BuildInfo.h"

namespace {

constexpr int kEngineSampleIndex = 101;
constexpr int kDrawingSampleIndex = 102;

struct Options {
    bool headless = false;
    float seconds = 0.f;
    int frames = 0;
    uint64_t seed = 0;
    std::string dataDir;
    std::string lang;
    std::string scene;
    bool windowed = false;
    bool skipIntro = false;
    std::string size;
    veka::WindowOptions window;
    std::string cloudDir;
    std::string cloudUser;
    veka::TournamentCliOptions tournament;
    bool verbose = false;
    bool watchData = false;
};

/// A whole number from `lo` to `hi`; the refusal names the range.
CLI::Validator WholeNumber(long long lo, long long hi) {
    return CLI::Validator(
        [lo, hi](std::string& text) {
            long long value = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (ec == std::errc() && end == text.data() + text.size() && value >= lo && value <= hi) return std::string();
            return "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not \"" +
                   text + "\"";
        },
        std::to_string(lo) + ".." + std::to_string(hi));
}

/// Seconds above 0, up to `most`; the refusal names the range.
CLI::Validator Seconds(double most) {
    return CLI::Validator(
        [most](std::string& text) {
            char* end = nullptr;
            const double value = std::strtod(text.c_str(), &end);
            if (!text.empty() && end == text.c_str() + text.size() && value > 0.0 && value <= most) return std::string();
            return "expected seconds above 0 and up to " + std::to_string(int(most)) + ", not \"" + text + "\"";
        },
        "(0.." + std::to_string(int(most)) + "]");
}

/// The first scene: `--scene` by name (a `Level` name, "practice", "sample" or "engine-sample"), else the
/// game's first scene.
int FirstSceneIndex(veka::SceneManager& scenes, const std::string& requested) {
    if (requested.empty()) return veka::SceneRegistry::kFirstSceneIndex;
    if (requested == "sample") return kDrawingSampleIndex;
    if (requested == "engine-sample") return kEngineSampleIndex;
    const int byName = scenes.BuildIndexOf(requested);
    if (byName >= 0) return byName;
    if (auto level = veka::ParseEnum<veka::Level>(requested)) {
        if (auto* index = veka::SceneRegistry::Table().LevelMap.Find(*level)) return *index;
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace veka;
    CLI::App app{"Veka: a tournament of ninja throwing trials"};
    app.set_version_flag("--version", std::string("veka ") + build::kVersion);
    Options opt;
    app.add_flag("--headless", opt.headless, "Run without a window");
    app.add_option("--seconds", opt.seconds, "Run this many seconds (of 1/60 s frames headless), then quit")
        ->check(Seconds(86400));
    app.add_option("--frames", opt.frames, "Run this many frames, then quit (the first of --frames and --seconds)")
        ->check(WholeNumber(1, 100000000));
    app.add_option("--fps", opt.window.fps,
                   "Frames per second at most in a window (default: the display's refresh rate)")
        ->check(WholeNumber(1, 1000));
    app.add_flag("--verbose", opt.verbose, "Show every log line on the terminal (by default only in the log file)");
    auto* seed = app.add_option("--seed", opt.seed, "Seed of the shared random generator");
    app.add_option("--data-dir", opt.dataDir, "Folder for the save, preferences and log");
    app.add_option("--lang", opt.lang, "Language code (en, fr)");
    app.add_option("--scene", opt.scene, "First scene: a level name (MAIN, OTAGE…), practice, sample or engine-sample");
    app.add_flag("--skip-intro", opt.skipIntro, "Start at the main menu, without the introduction video");
    app.add_flag("--windowed", opt.windowed, "Open a window (the default when a display exists)");
    app.add_flag("--fullscreen", opt.window.fullscreen, "Start fullscreen (F11 or Alt+Enter toggles)");
    app.add_option("--size", opt.size, "Window size, WxH (1280x720 by default)");
    app.add_option("--screenshot", opt.window.screenshot,
                   "Write a PNG of the last frame (after --frames or --seconds; by default the first), then quit");

    app.add_flag("--watch-data", opt.watchData,
                 "Maintainers: build the active scene again when a file under data/ changes");

    app.add_option("--cloud-dir", opt.cloudDir,
                   "Folder standing for the platform's cloud saved-game store (setting \"CloudSaveFolder\")");
    app.add_option("--cloud-user", opt.cloudUser, "User id of that cloud store (setting \"CloudUserId\")");

    auto& t = opt.tournament;
    auto* tournament = app.add_flag("--tournament", t.tournament, "Maintainers: start a tournament headless and print JSON");
    // The tournament's options mean nothing without it: refused rather than ignored.
    app.add_option("--character", t.character, "Maintainers: the human's character id")->needs(tournament);
    app.add_option("--versus", t.versus, "Maintainers: a second human's character id (versus game)")->needs(tournament);
    app.add_option("--mode", t.mode, "Maintainers: APPRENTI, NINJA or ELITE")->needs(tournament);
    app.add_option("--play-mission", t.playMissions,
                   "Maintainers: record TYPE:ID:SCORE as a finished mission (SCORE from 0 to the mission's maxScore)")
        ->needs(tournament);
    app.add_flag("--print-standings", t.printStandings, "Maintainers: print the standings as JSON")->needs(tournament);
    app.add_flag("--print-content", t.printContent, "Maintainers: print the authored competitions as JSON");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return app.exit(e);  // --help, --version
        std::fprintf(stderr, "%s\n", e.what());  // one line naming the option and what it accepts
        return 2;
    }
    Log::SetVerbose(opt.verbose);
    if (!opt.size.empty() && (std::sscanf(opt.size.c_str(), "%dx%d", &opt.window.width, &opt.window.height) != 2 ||
                              opt.window.width <= 0 || opt.window.height <= 0)) {
        std::fprintf(stderr, "--size: expected WxH, for instance 1280x720\n");
        return 2;
    }
    if (!opt.window.screenshot.empty() && opt.frames <= 0 && opt.seconds <= 0) opt.frames = 1;

    if (!opt.dataDir.empty()) StoragePaths::SetDataDirOverride(opt.dataDir);
    if (AtomicFile::EnsureFolder(StoragePaths::DataDir())) Log::OpenFile(StoragePaths::DataDir() + "/veka.log");
    Random::Seed(seed->count() > 0 ? opt.seed : (uint64_t(std::random_device{}()) << 32 | std::random_device{}()));

    Localization::LoadLanguages();
    LanguageManager::ApplyStoredLanguage();
    if (!opt.lang.empty() && !Localization::SetCurrentLanguage(opt.lang))
        Log::Warning("no translations for language \"" + opt.lang + "\"");

    Engine engine;
    InstallStandardSystems(engine);
    try {
        auto content = std::make_shared<const TournamentContent>(TournamentContent::Load());
        auto table = std::make_shared<const SceneTable>(SceneTable::Load());
        SceneRegistry::Install(content, table);
        SceneRegistry::RegisterAll(engine.scenes());
    } catch (const ContentError& e) {
        Log::Error(std::string("veka: cannot start: ") + e.what());
        return 1;
    }
    if (opt.watchData) SceneRegistry::WatchData(engine);
    RegisterEngineSample(engine.scenes(), kEngineSampleIndex);
    SampleScene::Register(engine.scenes(), kDrawingSampleIndex);

    if (t.tournament || t.printContent) return RunTournamentCli(t, std::cout, std::cerr);

    // The process-wide services; they survive every scene load.
    if (opt.cloudDir.empty()) opt.cloudDir = Preferences::GetString("CloudSaveFolder");
    if (opt.cloudUser.empty()) opt.cloudUser = Preferences::GetString("CloudUserId", "local-player");
    if (!opt.cloudDir.empty()) GameServicesManager::UseCloudFolder(opt.cloudDir, opt.cloudUser);
    GameObject::Create("GameServicesManager")->AddComponent<GameServicesManager>();
    GameObject::Create("PopupManager")->AddComponent<PopupManager>();
    SaveManager::SaveLoad::Install();  // the tournament's saving points write the save file
    FirstScene::skipIntro = opt.skipIntro;

    const int first = FirstSceneIndex(engine.scenes(), opt.scene);
    if (first < 0 || !engine.scenes().LoadScene(first)) {
        Log::Error("veka: no scene \"" + opt.scene + "\"");
        return 2;
    }

    opt.window.frames = opt.frames;
    opt.window.seconds = opt.seconds;
    const bool windowed = (opt.windowed || !opt.headless) && Application::DisplayAvailable();
    if (!windowed && opt.frames <= 0 && opt.seconds <= 0) opt.window.seconds = 10.f;  // a headless run ends
    const int rc = windowed ? Application::RunWindowed(engine, opt.window) : Application::RunHeadless(engine, opt.window);
    if (!windowed) {
        Scene* active = engine.scenes().GetActiveScene();
        std::printf("veka: headless run: %lld frames, %.2f s of game time, scene \"%s\"%s\n",
                    (long long)Time::frameCount, Time::time, active ? active->name().c_str() : "",
                    first == kEngineSampleIndex ? (", " + EngineSampleSummary()).c_str() : "");
    }
    Preferences::Save();
    return rc;
}
