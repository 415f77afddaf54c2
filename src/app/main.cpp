#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <random>
#include <string>

#include "app/EngineSample.h"
#include "menus/PopupManager.h"
#include "mission/PracticeScene.h"
#include "platform/app/EngineSetup.h"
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
#include "scenes/SceneRegistry.h"
#include "scenes/SceneTable.h"
#include "tournament/TournamentCli.h"
#include "tournament/TournamentContent.h"
#include "veka/BuildInfo.h"

namespace {

constexpr int kEngineSampleIndex = 101;

struct Options {
    bool headless = false;
    float seconds = 0.f;
    int frames = 0;
    uint64_t seed = 0;
    std::string dataDir;
    std::string lang;
    std::string scene;
    veka::TournamentCliOptions tournament;
};

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

/// The first scene: `--scene` by name (a `Level` name, "practice" or "sample"), else the engine sample.
int FirstScene(veka::SceneManager& scenes, const std::string& requested) {
    if (requested.empty()) return kEngineSampleIndex;
    if (requested == "sample") return kEngineSampleIndex;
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
    app.add_option("--seconds", opt.seconds, "Run this many seconds of game time, then quit")->check(CLI::PositiveNumber);
    app.add_option("--frames", opt.frames, "Run this many frames, then quit")->check(CLI::PositiveNumber);
    auto* seed = app.add_option("--seed", opt.seed, "Seed of the shared random generator");
    app.add_option("--data-dir", opt.dataDir, "Folder for the save, preferences and log");
    app.add_option("--lang", opt.lang, "Language code (en, fr)");
    app.add_option("--scene", opt.scene, "First scene: a level name (MAIN, OTAGE…), practice or sample");

    auto& t = opt.tournament;
    app.add_flag("--tournament", t.tournament, "Maintainers: start a tournament headless and print JSON");
    app.add_option("--character", t.character, "Maintainers: the human's character id");
    app.add_option("--versus", t.versus, "Maintainers: a second human's character id (versus game)");
    app.add_option("--mode", t.mode, "Maintainers: APPRENTI, NINJA or ELITE");
    app.add_option("--play-mission", t.playMissions, "Maintainers: record TYPE:ID:SCORE as a finished mission");
    app.add_flag("--print-standings", t.printStandings, "Maintainers: print the standings as JSON");
    app.add_flag("--print-content", t.printContent, "Maintainers: print the authored competitions as JSON");
    CLI11_PARSE(app, argc, argv);

    if (!opt.dataDir.empty()) StoragePaths::SetDataDirOverride(opt.dataDir);
    if (AtomicFile::EnsureFolder(StoragePaths::DataDir())) Log::OpenFile(StoragePaths::DataDir() + "/veka.log");
    Random::Seed(seed->count() > 0 ? opt.seed : (uint64_t(std::random_device{}()) << 32 | std::random_device{}()));

    Localization::LoadLanguages();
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
    RegisterPracticeScene(engine.scenes());
    RegisterEngineSample(engine.scenes(), kEngineSampleIndex);

    if (t.tournament || t.printContent) return RunTournamentCli(t, std::cout, std::cerr);

    // The process-wide popup service; it survives every scene load.
    GameObject::Create("PopupManager")->AddComponent<PopupManager>();

    const int first = FirstScene(engine.scenes(), opt.scene);
    if (first < 0 || !engine.scenes().LoadScene(first)) {
        Log::Error("veka: no scene \"" + opt.scene + "\"");
        return 2;
    }

    if (!opt.headless && !HasDisplay()) Log::Info("veka: no display found, running headless");
    // Headless: a fixed 60 Hz clock, for as long as asked (ten seconds by default).
    const int frames = opt.frames > 0 ? opt.frames : int((opt.seconds > 0 ? opt.seconds : 10.f) * 60.f + 0.5f);
    engine.RunFrames(frames, 1.f / 60.f);
    engine.Quit();
    Scene* active = engine.scenes().GetActiveScene();
    std::printf("veka: headless run: %lld frames, %.2f s of game time, scene \"%s\"%s\n", (long long)Time::frameCount,
                Time::time, active ? active->name().c_str() : "", first == kEngineSampleIndex
                    ? (", " + EngineSampleSummary()).c_str() : "");
    Preferences::Save();
    return 0;
}
