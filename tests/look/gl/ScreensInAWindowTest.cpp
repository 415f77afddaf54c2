/*
 * Draws the screens of LookFixture in a real OpenGL window and checks what comes out. SetUp opens
 * the window, starts the backend and hands it to the engine's render system, or skips the test
 * where no such window can be had. Shoot asks for a screenshot, runs a frame and reads the picture
 * back, so the first test can judge real pixels; the second counts memory allocations while the
 * paused room is redrawn.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "LayoutChecks.h"
#include "LookFixture.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/Application.h"
#include "platform/render/gl/GameWindow.h"
#include "platform/render/gl/GlRenderBackend.h"
#include "platform/services/Resources.h"
#include "support/AllocationCounter.h"

namespace veka::test {
namespace {

/// The screens drawn in a real window of one shape, read back through screenshots.
class ScreensInAWindow : public LookFixture, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        if (!Application::DisplayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run to draw)";
        window_ = std::make_unique<GameWindow>();
        WindowOptions options;
        options.width = GetParam().width;
        options.height = GetParam().height;
        options.vsync = false;
        auto gl = std::make_unique<GlRenderBackend>();
        // The window is opened first because the backend needs its OpenGL context. After a skip
        // the body does not run but TearDown does, hence its null check.
        if (!window_->Open(options) || !gl->Init()) GTEST_SKIP() << "no OpenGL 3.3 window on this display";
        // Kept before the move, which leaves `gl` empty; the render system owns the backend from
        // then on.
        backend_ = gl.get();
        engine->AddSystem(std::make_unique<RenderSystem>(std::move(gl)));
    }
    void TearDown() override {
        if (backend_) backend_->Detach();
        LookFixture::TearDown();
        // Pictures keep the names the closing context gave them: the next window loads its own.
        Resources::ClearAll();
    }

    /// The folder named by VEKA_LOOK_SHOTS, else one in this process's scratch folder.
    static std::filesystem::path Folder() {
        // A variable that is set but empty counts as not set.
        const char* kept = std::getenv("VEKA_LOOK_SHOTS");
        std::filesystem::path folder = kept && *kept ? kept : ScratchPath("veka-look");
        std::filesystem::create_directories(folder);
        return folder;
    }

    /// Draws the next frame into `name`.png and reads it back.
    std::shared_ptr<Texture> Shoot(const std::string& name) {
        const std::string file = (Folder() / (name + ".png")).string();
        // A picture left by an earlier run must not pass for this frame's.
        std::filesystem::remove(file);
        // Asked for before the step, since the step draws the frame to be captured.
        ScreenCapture::CaptureScreenshot(file);
        Step();
        window_->Swap();
        return Texture::FromFile(file);
    }

    std::unique_ptr<GameWindow> window_;
    GlRenderBackend* backend_ = nullptr;
};

// For "lucky card: replay?" at 1024x768 this gives "1024x768-lucky_card__replay_", a plain file
// name.
std::string FileName(const char* state, const Shape& shape) {
    std::string name = std::to_string(shape.width) + "x" + std::to_string(shape.height) + "-" + state;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
    return name;
}

TEST_P(ScreensInAWindow, EveryScreenIsDrawnWithItsPicturesAndFaces) {
    for (const State& state : States()) {
        SCOPED_TRACE(state.name);
        state.enter(*this);
        auto shot = Shoot(FileName(state.name, GetParam()));
        ASSERT_TRUE(shot) << "no screenshot";
        EXPECT_EQ(shot->width(), GetParam().width);
        // A drawn screen, not a flat test card: many colours (pictures, shaded letters).
        std::set<uint32_t> colours;
        // Every seventh pixel both ways is enough: 183 by 103 samples at 1280x720.
        for (int y = 0; y < shot->height(); y += 7)
            for (int x = 0; x < shot->width(); x += 7) {
                const uint8_t* p = shot->data() + (size_t(y) * size_t(shot->width()) + size_t(x)) * 4;
                // Packs red, green and blue into one number and leaves alpha out: (255, 128, 0)
                // becomes 0xFF8000.
                colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
            }
        EXPECT_GT(colours.size(), 150u);
    }
    // The log spans all the states above, so one face missing on one screen is enough to fail.
    for (const std::string& line : log->Lines())
        EXPECT_EQ(line.find("Font"), std::string::npos) << line;
}

TEST_P(ScreensInAWindow, SteadyFramesOfThePausedRoomAllocateNothing) {
    Play();
    Click("Pause");
    RunFor(1.f);
    // Ten frames let buffers and caches fill before counting starts.
    for (int i = 0; i < 10; ++i) Step(), window_->Swap();
    AllocationCounter counter;
    for (int i = 0; i < 30; ++i) Step(), window_->Swap();
    // A single allocation in the thirty frames fails the test.
    EXPECT_EQ(counter.allocations(), 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreensInAWindow,
                         ::testing::Values(Shape{1280, 720}, Shape{1024, 768}, Shape{2560, 1080}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             // Letters and digits alone, as GoogleTest requires of a test name.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace veka::test
