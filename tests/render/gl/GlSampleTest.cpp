#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "platform/render/RenderSystem.h"
#include "platform/render/SampleScene.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/Application.h"
#include "platform/render/gl/GameWindow.h"
#include "platform/render/gl/GlRenderBackend.h"
#include "support/HeadlessFixture.h"

namespace veka {
namespace {

/// The sample scene drawn in a real window at 1280 × 720, read back through a screenshot.
class GlSample : public test::HeadlessFixture {
protected:
    void SetUp() override {
        if (!Application::DisplayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run to draw)";
        window_ = std::make_unique<GameWindow>();
        WindowOptions options;
        options.vsync = false;
        auto gl = std::make_unique<GlRenderBackend>();
        if (!window_->Open(options) || !gl->Init()) GTEST_SKIP() << "no OpenGL 3.3 window on this display";
        backend_ = gl.get();
        engine->AddSystem(std::make_unique<RenderSystem>(std::move(gl)));
        SampleScene::Register(engine->scenes(), 0);
        engine->scenes().LoadScene(0);
    }
    void TearDown() override {
        if (backend_) backend_->Detach();
    }

    /// Pixel at world (x, y) of the default view (5 units half-height), from a picture with the top row first.
    Color At(const Texture& shot, float x, float y) const {
        float ppu = float(shot.height()) / 10.f;
        int px = int(float(shot.width()) / 2 + x * ppu), py = int(float(shot.height()) / 2 - y * ppu);
        return shot.GetPixel(px, py);
    }

    std::unique_ptr<GameWindow> window_;
    GlRenderBackend* backend_ = nullptr;
};

TEST_F(GlSample, ScreenshotShowsSpritesMaskAndCanvasText) {
    ASSERT_EQ(Screen::width, 1280);
    ASSERT_EQ(Screen::height, 720);
    auto file = (std::filesystem::temp_directory_path() / "veka-gl-sample.png").string();
    std::filesystem::remove(file);
    StepFrames(5);
    ScreenCapture::CaptureScreenshot(file);
    Step();
    auto shot = Texture::FromFile(file);
    ASSERT_TRUE(shot) << "no screenshot written";
    ASSERT_EQ(shot->width(), 1280);

    Color red = At(*shot, SampleScene::kRedX, SampleScene::kRedY);
    EXPECT_GT(red.r, 0.8f);
    EXPECT_LT(red.g, 0.15f);
    EXPECT_LT(red.b, 0.15f);
    // Inside the round mask the green square shows; at the square's corner (outside the disc) it does not.
    Color inside = At(*shot, SampleScene::kMaskX, SampleScene::kMaskY + 0.5f);
    EXPECT_GT(inside.g, 0.6f);
    EXPECT_LT(inside.r, 0.2f);
    Color corner = At(*shot, SampleScene::kMaskX + 1.35f, SampleScene::kMaskY + 1.35f);
    EXPECT_LT(corner.g, 0.5f);
    // The bar visible outside the mask only: blue left of the disc, green (not blue) at its centre.
    Color barOut = At(*shot, SampleScene::kMaskX - 1.6f, SampleScene::kMaskY);
    EXPECT_GT(barOut.b, 0.8f);
    Color barIn = At(*shot, SampleScene::kMaskX, SampleScene::kMaskY);
    EXPECT_GT(barIn.g, 0.6f);
    EXPECT_LT(barIn.b, 0.2f);

    // The title: white text pixels in the top band, which is otherwise the dark background.
    int white = 0;
    for (int y = 0; y < shot->height() / 8; ++y)
        for (int x = shot->width() / 4; x < 3 * shot->width() / 4; ++x) {
            Color c = shot->GetPixel(x, y);
            if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) ++white;
        }
    EXPECT_GT(white, 500);
}

TEST_F(GlSample, SpritesAreBatchedIntoFewDrawCalls) {
    StepFrames(2);
    // Meshes draw one call each; the sprites, trail, line and interface share a handful.
    EXPECT_LT(backend_->drawCalls(), 40);
}

}  // namespace
}  // namespace veka

namespace veka {
namespace {

class WindowedRun : public test::HeadlessFixture {};

TEST_F(WindowedRun, ScreenshotAfterFramesThenQuit) {
    if (!Application::DisplayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run to draw)";
    SampleScene::Register(engine->scenes(), 0);
    engine->scenes().LoadScene(0);
    WindowOptions options;
    options.width = 640;
    options.height = 360;
    options.frames = 4;
    options.screenshot = (std::filesystem::temp_directory_path() / "veka-windowed.png").string();
    std::filesystem::remove(options.screenshot);
    EXPECT_EQ(Application::RunWindowed(*engine, options), 0);
    EXPECT_TRUE(engine->quitRequested());
    auto shot = Texture::FromFile(options.screenshot);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 640);
    Color red = shot->GetPixel(int(320 + SampleScene::kRedX * 36), int(180 - SampleScene::kRedY * 36));
    EXPECT_GT(red.r, 0.8f);
    EXPECT_LT(red.g, 0.15f);
}

}  // namespace
}  // namespace veka
