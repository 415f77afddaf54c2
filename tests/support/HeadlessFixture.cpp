/*
 * Gives each test a new engine over a scratch folder that the whole process shares. Storage is
 * redirected before preferences are touched, and preferences and the random seed are reset before
 * the engine is built, so nothing starts from the player's files or from the previous test's
 * values.
 */
#include "support/HeadlessFixture.h"

#include <unistd.h>

#include <filesystem>

#include "platform/app/EngineSetup.h"
#include "platform/input/Input.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"
#include "platform/services/StoragePaths.h"

namespace veka::test {

namespace {
/// One scratch data folder per test process, so tests never touch the player's files.
std::string ScratchDataDir() {
    static const std::string dir = [] {
        auto path = std::filesystem::temp_directory_path() / ("veka-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path.string();
    }();
    return dir;
}
}  // namespace

HeadlessFixture::HeadlessFixture() : log(std::make_unique<Log::Capture>()) {
    StoragePaths::SetDataDirOverride(ScratchDataDir());
    // The error_code overload keeps a missing file, the normal case for a first test, from
    // throwing.
    std::error_code ec;
    std::filesystem::remove(Preferences::FilePath(), ec);  // each test starts with no stored preferences
    // Deleting the file is not enough: values loaded by an earlier test would remain in memory.
    Preferences::Reload();
    Random::Seed(1);
    engine = std::make_unique<Engine>();
    InstallStandardSystems(*engine);
}

HeadlessFixture::~HeadlessFixture() {
    // The engine goes before the log capture, so lines written while it shuts down still have a
    // place to go. After TearDown it is already null and this does nothing.
    engine.reset();
    log.reset();
}

std::string HeadlessFixture::DataDir() const { return ScratchDataDir(); }

std::filesystem::path HeadlessFixture::ScratchPath(const std::string& name) {
    return std::filesystem::path(ScratchDataDir()) / name;
}

void HeadlessFixture::PressBack() {
    Input::BeginFrame();
    Input::Key(KeyCode::Escape, true);
    Step();
    Input::BeginFrame();
    Input::Key(KeyCode::Escape, false);
    Step();
    Input::BeginFrame();
}

}  // namespace veka::test
