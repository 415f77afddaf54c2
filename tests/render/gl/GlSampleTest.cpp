#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "samples/SampleScene.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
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

    /// Runs `frames` frames, then writes and reads back the next one (a file named `name` in the scratch folder).
    std::shared_ptr<Texture> Shoot(const std::string& name, int frames = 2) {
        const auto file = ScratchPath(name).string();
        std::filesystem::remove(file);
        StepFrames(frames);
        ScreenCapture::CaptureScreenshot(file);
        Step();
        return Texture::FromFile(file);
    }

    std::unique_ptr<GameWindow> window_;
    GlRenderBackend* backend_ = nullptr;
};

TEST_F(GlSample, ScreenshotShowsSpritesMaskAndCanvasText) {
    ASSERT_EQ(Screen::width, 1280);
    ASSERT_EQ(Screen::height, 720);
    auto shot = Shoot("veka-gl-sample.png", 5);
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

TEST_F(GlSample, SkinnedMeshIsDrawnWhereItsBonesPutIt) {
    // A magenta quad whose right edge follows a bone raised by one unit.
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    mesh->normals.assign(4, Vector3(0, 0, -1));
    mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->triangles = {0, 2, 1, 0, 3, 2};
    BoneWeight left, right;
    left.weight[0] = 1;
    right.boneIndex[0] = 1;
    right.weight[0] = 1;
    mesh->boneWeights = {left, right, right, left};
    mesh->bindposes = {Matrix4(1.f), Matrix4(1.f)};
    auto* body = GameObject::Create("skinned");
    body->transform()->SetPosition({6.5f, 1.5f, -1.f});
    auto* skin = body->AddComponent<SkinnedMeshRenderer>();
    skin->sharedMesh = mesh;
    skin->material().color = Color(1, 0, 1, 1);
    skin->material().lit = false;
    auto* bone = GameObject::Create("bone", body->transform());
    skin->bones = {GameObject::Create("root", body->transform())->transform(), bone->transform()};
    bone->transform()->SetLocalPosition({0, 1, 0});

    auto shot = Shoot("veka-gl-skinned.png");
    ASSERT_TRUE(shot) << "no screenshot written";
    auto magenta = [](Color c) { return c.r > 0.6f && c.b > 0.6f && c.g < 0.2f; };  // the vignette darkens the edges
    EXPECT_TRUE(magenta(At(*shot, 6.1f, 1.3f)));   // left half, where the rest pose stands too
    EXPECT_TRUE(magenta(At(*shot, 6.9f, 2.5f)));    // right edge, raised by its bone
    EXPECT_FALSE(magenta(At(*shot, 6.9f, 1.1f)));  // right edge at rest: left behind
}

TEST_F(GlSample, AMeshPictureScrollsByTheMaterialsOffsetAndRepeats) {
    // A quad whose picture is green on its upper half and blue on its lower half, scrolled by half a picture.
    auto picture = std::make_shared<Texture>(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) picture->SetPixel(x, y, y < 2 ? Color(0, 1, 0, 1) : Color(0, 0, 1, 1));
    picture->wrapMode = TextureWrapMode::Repeat;
    picture->filterMode = FilterMode::Point;
    picture->Apply();
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    mesh->normals.assign(4, Vector3(0, 0, -1));
    mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->triangles = {0, 2, 1, 0, 3, 2};
    GameObject* sea = GameObject::Create("sea");
    sea->transform()->SetPosition({-6.f, -2.5f, -1.f});
    sea->AddComponent<MeshFilter>()->mesh = mesh;
    auto* renderer = sea->AddComponent<MeshRenderer>();
    renderer->material().mainTexture = picture;
    renderer->material().lit = false;
    auto shot = Shoot("veka-gl-offset-0.png");
    ASSERT_TRUE(shot) << "no screenshot written";
    const Color upper = At(*shot, -6.f, -2.f), lower = At(*shot, -6.f, -3.f);
    EXPECT_GT(std::abs(upper.g - lower.g), 0.5f);
    renderer->material().SetFloat("_OffsetUV", -0.5f);
    shot = Shoot("veka-gl-offset-half.png");
    ASSERT_TRUE(shot) << "no screenshot written";
    EXPECT_NEAR(At(*shot, -6.f, -2.f).g, lower.g, 0.15f);
    EXPECT_NEAR(At(*shot, -6.f, -3.f).g, upper.g, 0.15f);
    renderer->material().SetFloat("_OffsetUV", -1.5f);  // a whole picture more: the same look
    shot = Shoot("veka-gl-offset-wrapped.png");
    ASSERT_TRUE(shot) << "no screenshot written";
    EXPECT_NEAR(At(*shot, -6.f, -2.f).g, lower.g, 0.15f);
}

TEST_F(GlSample, MasksInsideASortingGroupClipOnlyThatGroupsSprites) {
    auto plain = [](const Color& c, int w, int h) {
        auto tex = std::make_shared<Texture>(w, h);
        tex->Fill(c);
        tex->Apply();
        return Sprite::Create(tex);
    };
    auto halfMask = plain(Color::White(), 100, 200);  // 1 × 2 units
    // Group A: a yellow 2 × 2 square shown inside its own mask, which covers its left half only.
    auto* a = GameObject::Create("groupA");
    a->transform()->SetPosition({-7.f, 2.f, 0});
    a->AddComponent<SortingGroup>();
    auto* square = GameObject::Create("square", a->transform())->AddComponent<SpriteRenderer>();
    square->sprite = plain(Color(1, 1, 0, 1), 200, 200);
    square->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    auto* maskA = GameObject::Create("maskA", a->transform());
    maskA->transform()->SetLocalPosition({-0.5f, 0, 0});
    maskA->AddComponent<SpriteMask>()->sprite = halfMask;
    // Group B: only a mask, over A's right half; it must not reveal A's square.
    auto* b = GameObject::Create("groupB");
    b->transform()->SetPosition({-6.5f, 2.f, 0});
    b->AddComponent<SortingGroup>();
    GameObject::Create("maskB", b->transform())->AddComponent<SpriteMask>()->sprite = halfMask;

    auto shot = Shoot("veka-gl-group-masks.png");
    ASSERT_TRUE(shot) << "no screenshot written";
    auto yellow = [](Color c) { return c.r > 0.6f && c.g > 0.6f && c.b < 0.2f; };  // the vignette darkens the edges
    EXPECT_TRUE(yellow(At(*shot, -7.5f, 2.f)));
    EXPECT_FALSE(yellow(At(*shot, -6.5f, 2.f)));
    // The sample's own (ungrouped) mask still clips its sprites.
    Color corner = At(*shot, SampleScene::kMaskX + 1.35f, SampleScene::kMaskY + 1.35f);
    EXPECT_LT(corner.g, 0.5f);
}

TEST_F(GlSample, SpritesOfASortingGroupKeepTheirOwnOrderInsideIt) {
    auto* group = GameObject::Create("group");
    group->transform()->SetPosition({-7.f, 2.f, 0});
    group->AddComponent<SortingGroup>()->sortingOrder = 3;
    // Created first but ordered above: drawn over its sibling.
    auto* front = GameObject::Create("front", group->transform())->AddComponent<SpriteRenderer>();
    auto* back = GameObject::Create("back", group->transform())->AddComponent<SpriteRenderer>();
    auto plain = [](const Color& c) {
        auto tex = std::make_shared<Texture>(100, 100);
        tex->Fill(c);
        tex->Apply();
        return Sprite::Create(tex);
    };
    front->sprite = plain(Color(0, 1, 0, 1));
    front->sortingOrder = 5;
    back->sprite = plain(Color(1, 0, 0, 1));
    back->sortingOrder = 0;

    auto shot = Shoot("veka-gl-group-order.png");
    ASSERT_TRUE(shot) << "no screenshot written";
    Color c = At(*shot, -7.f, 2.f);
    EXPECT_GT(c.g, 0.5f);
    EXPECT_LT(c.r, 0.2f);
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
    options.screenshot = ScratchPath("veka-windowed.png").string();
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
