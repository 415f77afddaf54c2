#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/Application.h"
#include "platform/render/gl/GameWindow.h"
#include "platform/render/gl/GlRenderBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/HeadlessFixture.h"

namespace veka {
namespace {

std::shared_ptr<Texture> Plain(const Color& c) {
    auto tex = std::make_shared<Texture>(100, 100);  // one unit
    tex->Fill(c);
    tex->Apply();
    return tex;
}

/// A still scene in a real 1280 × 720 window, presented as the window loop does (a swap only after a new
/// frame): a red sprite left of the centre, a white label at the top of a canvas.
class GlKeptFrames : public test::HeadlessFixture {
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
        sprite_ = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
        sprite_->sprite = Sprite::Create(Plain(Color(1, 0, 0, 1)));
        sprite_->transform()->SetPosition({-2.f, 0, 0});
        auto* canvas = GameObject::Create("canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        auto* label = GameObject::Create("label", canvas->transform());
        auto* rect = label->AddComponent<RectTransform>();
        rect->sizeDelta = {600, 100};
        rect->anchoredPosition = {0, 250};
        text_ = label->AddComponent<Text>();
        text_->fontSize = 48;
        text_->alignment = TextAnchor::MiddleCenter;
        text_->text = ".";
    }
    void TearDown() override {
        if (backend_) backend_->Detach();
        HeadlessFixture::TearDown();
    }

    void Frame() {
        Step();
        if (!backend_->frameChanged()) return;
        window_->Swap();
        // What a back buffer holds after a swap is undefined: make it plainly wrong.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    /// The frame on screen, read back as a screenshot does.
    void Read() { ASSERT_TRUE(backend_->ReadPixels(rgba_, width_, height_)); }
    /// Pixel at world (x, y) of the default view (5 units half-height).
    Color At(float x, float y) const {
        const float ppu = float(height_) / 10.f;
        const size_t px = size_t(float(width_) / 2 + x * ppu), py = size_t(float(height_) / 2 - y * ppu);
        const uint8_t* p = &rgba_[(py * size_t(width_) + px) * 4];
        return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, 1};
    }
    /// White pixels of the label's band.
    int LabelInk() const {
        int ink = 0;
        for (int y = 360 - 300; y < 360 - 200; ++y)
            for (int x = 340; x < 940; ++x) {
                const uint8_t* p = &rgba_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
                ink += p[0] > 230 && p[1] > 230 && p[2] > 230;
            }
        return ink;
    }

    std::unique_ptr<GameWindow> window_;
    GlRenderBackend* backend_ = nullptr;
    SpriteRenderer* sprite_ = nullptr;
    Text* text_ = nullptr;
    std::vector<uint8_t> rgba_;
    int width_ = 0, height_ = 0;
};

bool Near(const Color& c, float r, float g, float b) {
    return std::abs(c.r - r) < 0.1f && std::abs(c.g - g) < 0.1f && std::abs(c.b - b) < 0.1f;
}

TEST_F(GlKeptFrames, AStillSceneIsDrawnOnceThenKeptOnScreen) {
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(backend_->framesDrawn(), 1);
    EXPECT_EQ(backend_->framesKept(), 4);
    EXPECT_FALSE(backend_->frameChanged());
    EXPECT_GT(backend_->drawCalls(), 0) << "the kept frame was still recorded";

    // A screenshot of a kept frame is the frame on screen, not the stale back buffer.
    const auto file = ScratchPath("veka-gl-kept.png").string();
    std::filesystem::remove(file);
    ASSERT_TRUE(ScreenCapture::CaptureNow(file));
    auto shot = Texture::FromFile(file);
    ASSERT_TRUE(shot);
    const float ppu = 72.f;
    const Color red = shot->GetPixel(int(640 - 2 * ppu), 360);
    EXPECT_TRUE(Near(red, 1, 0, 0)) << red.r << " " << red.g << " " << red.b;
    const Color background = shot->GetPixel(int(640 + 2 * ppu), 360);
    EXPECT_TRUE(Near(background, 0.19f, 0.3f, 0.47f)) << background.r << " " << background.g << " " << background.b;

    // After the window was exposed, the same frame is drawn again.
    backend_->Invalidate();
    Frame();
    EXPECT_TRUE(backend_->frameChanged());
    EXPECT_EQ(backend_->framesDrawn(), 2);
}

// A picture read from a file is only drawn: once uploaded, its pixels are the driver's alone. Reading them
// back decodes the file again, and writing them makes a picture of its own that is drawn.
TEST_F(GlKeptFrames, APictureFromAFileKeepsNoPixelsOnceDrawn) {
    const auto file = ScratchPath("veka-gl-picture.png").string();
    std::vector<uint8_t> red(100 * 100 * 4);
    for (size_t i = 0; i < red.size(); i += 4) red[i] = red[i + 3] = 255;
    ASSERT_TRUE(ScreenCapture::WritePng(file, red.data(), 100, 100));
    auto picture = Texture::FromFile(file);
    ASSERT_TRUE(picture);
    sprite_->sprite = Sprite::Create(picture);
    Frame();
    Frame();
    Read();
    EXPECT_TRUE(Near(At(-2.f, 0), 1, 0, 0));
    EXPECT_FALSE(picture->hasPixels());
    EXPECT_EQ(picture->GetPixel(50, 50), Color(1, 0, 0, 1)) << "decoded again from its file";

    picture->Fill(Color(0, 1, 0, 1));
    picture->Apply();
    Frame();
    Frame();
    Read();
    EXPECT_TRUE(Near(At(-2.f, 0), 0, 1, 0));
    EXPECT_FALSE(picture->hasPixels());
    std::filesystem::remove(file);
}

// A picture larger than the display, drawn small, is held by the driver at the size it can be drawn in a window
// grown to the display; drawn larger later, it is read again whole.
TEST_F(GlKeptFrames, ALargePictureDrawnSmallIsHeldAtTheSizeItIsDrawn) {
    const auto file = ScratchPath("veka-gl-large.png").string();
    const int w = std::max(2048, Screen::largestWidth), h = std::max(1200, Screen::largestHeight);
    std::vector<uint8_t> halves(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < halves.size(); i += 4) {
        const bool left = (i / 4) % size_t(w) < size_t(w) / 2;
        halves[i] = left ? 255 : 0;
        halves[i + 2] = left ? 0 : 255;
        halves[i + 3] = 255;
    }
    ASSERT_TRUE(ScreenCapture::WritePng(file, halves.data(), w, h));
    auto picture = Texture::FromFile(file, false);
    ASSERT_TRUE(picture);
    sprite_->sprite = Sprite::Create(picture);
    sprite_->transform()->SetLocalScale(Vector3(512.f / float(w)));  // 5.12 units wide
    sprite_->transform()->SetPosition({0, 0, 0});
    Frame();
    Frame();
    Read();
    EXPECT_GT(picture->gpuWidth, 0);
    EXPECT_LT(picture->gpuWidth, w / 2);
    EXPECT_NEAR(float(picture->gpuHeight) / float(picture->gpuWidth), float(h) / float(w), 0.01f);
    EXPECT_FALSE(picture->hasPixels());
    EXPECT_TRUE(Near(At(-1.5f, 0), 1, 0, 0));
    EXPECT_TRUE(Near(At(1.5f, 0), 0, 0, 1));

    sprite_->transform()->SetLocalScale(Vector3(4.f * 512.f / float(w)));
    Frame();
    Frame();
    Read();
    EXPECT_EQ(picture->gpuWidth, w) << "read again whole once drawn larger";
    EXPECT_TRUE(Near(At(-1.f, 0), 1, 0, 0));
    EXPECT_TRUE(Near(At(1.f, 0), 0, 0, 1));

    // Held small for a sprite, then wanted by a drawing that does not say its size (a mesh, the interface).
    auto again = Texture::FromFile(file, false);
    sprite_->sprite = Sprite::Create(again);
    sprite_->transform()->SetLocalScale(Vector3(512.f / float(w)));
    Frame();
    ASSERT_LT(again->gpuWidth, w);
    backend_->TextureName(again.get());
    EXPECT_EQ(again->gpuWidth, w);
    std::filesystem::remove(file);
}

struct Change {
    const char* name;
    std::function<void(SpriteRenderer&, Text&)> make;
    Color left, right;  // at world (-2, 0) and (2, 0) afterwards
    bool moreInk;       // the label has more white pixels afterwards
};
void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

class GlFrameChange : public GlKeptFrames, public ::testing::WithParamInterface<Change> {};

TEST_P(GlFrameChange, DrawsTheFrameAgainAndShowsTheChange) {
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_EQ(backend_->framesDrawn(), 1);
    Read();
    const int inkBefore = LabelInk();
    ASSERT_TRUE(Near(At(-2, 0), 1, 0, 0));

    const Change& change = GetParam();
    change.make(*sprite_, *text_);
    Frame();
    EXPECT_TRUE(backend_->frameChanged());
    EXPECT_EQ(backend_->framesDrawn(), 2);
    Frame();
    EXPECT_EQ(backend_->framesDrawn(), 2) << "the changed frame is kept in turn";

    Read();
    const Color left = At(-2, 0), right = At(2, 0);
    EXPECT_TRUE(Near(left, change.left.r, change.left.g, change.left.b)) << left.r << " " << left.g << " " << left.b;
    EXPECT_TRUE(Near(right, change.right.r, change.right.g, change.right.b))
        << right.r << " " << right.g << " " << right.b;
    if (change.moreInk) EXPECT_GT(LabelInk(), inkBefore + 500);
    else EXPECT_EQ(LabelInk(), inkBefore);
}

const Color kRed{1, 0, 0, 1}, kBackground{0.19f, 0.3f, 0.47f, 1};

INSTANTIATE_TEST_SUITE_P(
    Changes, GlFrameChange,
    ::testing::Values(
        Change{"SpriteMoved", [](SpriteRenderer& s, Text&) { s.transform()->SetPosition({2.f, 0, 0}); }, kBackground,
               kRed, false},
        Change{"SpriteTinted", [](SpriteRenderer& s, Text&) { s.color = Color(0, 1, 1, 1); }, Color(0, 0, 0, 1),
               kBackground, false},
        // The old picture is released and a new one made: the new one may get the old one's texture name.
        Change{"NewTexture", [](SpriteRenderer& s, Text&) { s.sprite = Sprite::Create(Plain(Color(0, 0, 1, 1))); },
               Color(0, 0, 1, 1), kBackground, false},
        // Same texture and name, new pixels.
        Change{"TextureRepainted",
               [](SpriteRenderer& s, Text&) {
                   s.sprite->texture()->Fill(Color(1, 1, 0, 1));
                   s.sprite->texture()->Apply();
               },
               Color(1, 1, 0, 1), kBackground, false},
        Change{"TextChanged", [](SpriteRenderer&, Text& t) { t.text = "WWWWWW"; }, kRed, kBackground, true}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veka
