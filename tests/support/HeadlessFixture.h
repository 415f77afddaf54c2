#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/services/Log.h"

namespace veka::test {

/// A fresh headless engine per test (with the standard systems), with captured log lines, a scratch data folder, no touches,
/// the default screen and the random generator seeded with 1.
class HeadlessFixture : public ::testing::Test {
protected:
    HeadlessFixture();
    ~HeadlessFixture() override;
    /// Ends the engine before the derived fixture's members go (scene listeners may point at them).
    void TearDown() override { engine.reset(); }

    /// One frame of 1/60 s (or `dt`).
    void Step(float dt = 1.f / 60.f) { engine->Frame(dt); }
    void StepFrames(int n, float dt = 1.f / 60.f) { engine->RunFrames(n, dt); }
    void RunFor(float seconds, float dt = 1.f / 60.f) { engine->RunFor(seconds, dt); }
    /// Escape pressed for a frame and released the next, as the window reports Back.
    void PressBack();

    /// The scratch folder standing for the player's data and preferences folders.
    std::string DataDir() const;
    /// `name` in this test process's own scratch folder: test binaries running at once (several checkouts on one
    /// machine) never share a file.
    static std::filesystem::path ScratchPath(const std::string& name);

    std::unique_ptr<Log::Capture> log;
    std::unique_ptr<Engine> engine;
};

}  // namespace veka::test
