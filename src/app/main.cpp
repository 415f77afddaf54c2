#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "app/EngineSample.h"
#include "platform/core/Engine.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/Localization.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"
#include "platform/services/StoragePaths.h"
#include "veka/BuildInfo.h"

namespace {

struct Options {
    bool headless = false;
    float seconds = 0.f;
    int frames = 0;
    uint64_t seed = 0;
    bool seeded = false;
    std::string dataDir;
    std::string lang;
};

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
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
    CLI11_PARSE(app, argc, argv);
    opt.seeded = seed->count() > 0;

    if (!opt.dataDir.empty()) StoragePaths::SetDataDirOverride(opt.dataDir);
    if (AtomicFile::EnsureFolder(StoragePaths::DataDir())) Log::OpenFile(StoragePaths::DataDir() + "/veka.log");
    Random::Seed(opt.seeded ? opt.seed : uint64_t(std::random_device{}()));

    Localization::LoadLanguages();
    if (!opt.lang.empty() && !Localization::SetCurrentLanguage(opt.lang))
        Log::Warning("no translations for language \"" + opt.lang + "\"");

    Engine engine;
    RegisterEngineSample(engine.scenes(), 0);
    engine.scenes().LoadScene(0);

    if (!opt.headless && !HasDisplay()) Log::Info("veka: no display found, running headless");
    // Headless: a fixed 60 Hz clock, for as long as asked (ten seconds by default).
    const int frames = opt.frames > 0 ? opt.frames : int((opt.seconds > 0 ? opt.seconds : 10.f) * 60.f + 0.5f);
    engine.RunFrames(frames, 1.f / 60.f);
    engine.Quit();
    std::printf("veka: headless run: %s\n", EngineSampleSummary().c_str());
    Preferences::Save();
    return 0;
}
