/*
 * Covers the data behind drawing without a window: sorting layers, pictures and their
 * placeholders, fonts, sprites, gradients, trails, meshes, screen effects, screenshots and camera
 * views. Where a test depends on frames being drawn, it adds a render system with a null backend
 * to the fixture's engine; the rest inspect the objects directly. Loaded resources, the content
 * root and the time scale are static state, so the fixture or the test puts them back. Expected
 * values are mostly small enough to work out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraView.h"
#include "platform/render/Gradient.h"
#include "platform/render/ImageEffects.h"
#include "platform/render/Mesh.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextStamp.h"
#include "platform/render/Texture.h"
#include "platform/render/TrailRenderer.h"
#include "platform/services/Resources.h"
#include "platform/services/StoragePaths.h"
#include "support/HeadlessFixture.h"

namespace veka {
namespace {

using test::HeadlessFixture;

class RenderData : public HeadlessFixture {
protected:
    void SetUp() override {
        Resources::ClearAll();
    }
    // The content root and the resource cache outlast a single test, and a picture cached from a
    // scratch folder must not turn up in the next one.
    void TearDown() override {
        StoragePaths::SetContentRootOverride("");
        Resources::ClearAll();
    }
};

TEST_F(RenderData, SortingLayersDrawInTableOrderAndUnknownNamesAreDefault) {
    int back = SortingLayer::Add("Background");
    int front = SortingLayer::Add("Foreground");
    // Adding a name again returns the ID it already has and makes no second layer.
    EXPECT_EQ(SortingLayer::Add("Background"), back);
    // ID 0 is the default layer. Order is compared by layer value, not by ID, because the ID only
    // identifies a layer.
    EXPECT_LT(SortingLayer::GetLayerValueFromID(0), SortingLayer::GetLayerValueFromID(back));
    EXPECT_LT(SortingLayer::GetLayerValueFromName("Background"), SortingLayer::GetLayerValueFromName("Foreground"));
    EXPECT_EQ(SortingLayer::NameToID("Nowhere"), 0);

    auto* go = GameObject::Create("s");
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSortingLayerName("Foreground");
    EXPECT_EQ(r->sortingLayerID(), front);
    EXPECT_EQ(r->sortingLayerName(), "Foreground");
    // An unknown name moves the renderer to the default layer; it does not leave it on the
    // previous one.
    r->SetSortingLayerName("Nowhere");
    EXPECT_EQ(r->sortingLayerName(), "Default");
}

TEST_F(RenderData, PicturesLoadFromFilesAndMissingOrDamagedOnesGetAPlaceholder) {
    auto root = ScratchPath("veka-render-assets");
    std::filesystem::create_directories(root / "assets/Sprites");
    std::filesystem::create_directories(root / "assets/fonts");
    // The font is copied before the root is redirected, while AssetsPath still finds the original.
    // The placeholders' lettering is checked further down under the new root.
    std::filesystem::copy_file(StoragePaths::AssetsPath("fonts/DejaVuSans.ttf"), root / "assets/fonts/DejaVuSans.ttf",
                               std::filesystem::copy_options::overwrite_existing);
    // Four RGBA pixels, row by row: red and green, then blue and a half-transparent white. Pixel
    // (1, 0) below is therefore the green one.
    const uint8_t px[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    ASSERT_TRUE(ScreenCapture::WritePng((root / "assets/Sprites/Good.png").string(), px, 2, 2));
    std::ofstream(root / "assets/Sprites/Broken.png") << "not a picture at all";
    StoragePaths::SetContentRootOverride(root.string());

    auto good = Texture::Load("Sprites/Good");
    ASSERT_TRUE(good);
    EXPECT_FALSE(good->isPlaceholder());
    EXPECT_EQ(good->width(), 2);
    EXPECT_FALSE(good->hasPixels()) << "decoded when first drawn or read";
    EXPECT_EQ(good->GetPixel(1, 0), (Color{0, 1, 0, 1}));
    EXPECT_NEAR(good->GetPixel(1, 1).a, 128 / 255.f, 1e-3);

    for (const char* path : {"Sprites/Missing/Shuriken", "Sprites/Broken"}) {
        SCOPED_TRACE(path);
        auto t = Texture::Load(path);
        ASSERT_TRUE(t);
        EXPECT_TRUE(t->isPlaceholder());
        // Tinted body, with the word written in white across the middle row.
        Color body = t->GetPixel(10, 10);
        EXPECT_EQ(body.a, 1.f);
        int white = 0;
        // Counts nearly white pixels in the middle third of the height, where the word is
        // expected. The threshold of 20 only asks for lettering of some kind, not for a certain
        // shape.
        for (int x = 0; x < t->width(); ++x)
            for (int y = t->height() / 3; y < 2 * t->height() / 3; ++y)
                if (t->GetPixel(x, y).r > 0.95f && t->GetPixel(x, y).g > 0.95f && t->GetPixel(x, y).b > 0.95f) ++white;
        EXPECT_GT(white, 20);
    }
    EXPECT_TRUE(log->Contains("Picture unreadable"));

    // Damaged past its header: found out when first read, and then a placeholder's tint, opaque.
    {
        std::ifstream whole(root / "assets/Sprites/Good.png", std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(whole), {}};
        // 40 bytes hold the signature (8), the whole header chunk (25) and 7 bytes of the next
        // chunk: enough to know the size, with no pixel to decode. The enclosing block closes both
        // streams before the file is loaded.
        std::ofstream(root / "assets/Sprites/Cut.png", std::ios::binary) << bytes.substr(0, 40);
    }
    auto cut = Texture::Load("Sprites/Cut");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->width(), 2);
    // This first read triggers the decoding that fails, so the placeholder check has to come after
    // it; until then only the header has been looked at.
    EXPECT_EQ(cut->GetPixel(0, 0).a, 1.f);
    EXPECT_TRUE(cut->isPlaceholder());
    EXPECT_TRUE(log->Contains("cannot be read; a placeholder stands in for it"));
    EXPECT_EQ(Texture::Load("Sprites/Missing/Shuriken")->name(), "Shuriken");
    // Two loads of one missing path give the same object, so placeholders are cached like real
    // pictures.
    EXPECT_EQ(Texture::Load("Sprites/Missing/Shuriken"), Texture::Load("Sprites/Missing/Shuriken"));
}

TEST(TextStampFont, OnlyAFontWhoseTablesLieInsideTheFileIsUsed) {
    std::ifstream in(TextStamp::FontFile(), std::ios::binary);
    const std::vector<unsigned char> shipped{std::istreambuf_iterator<char>(in), {}};
    // Makes sure that the longest prefix below, 200000 bytes, really is a cut font and that
    // building it stays within the data.
    ASSERT_GT(shipped.size(), 200000u);
    EXPECT_TRUE(TextStamp::IsWholeFont(shipped));
    auto prefix = [&](size_t n) { return std::vector<unsigned char>(shipped.begin(), shipped.begin() + n); };
    std::vector<unsigned char> collection{'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 1, 0x7f, 0xff, 0xff, 0xff};
    // The cases run from no bytes at all, through cuts of the real font at growing lengths, to
    // filler that is no font. The longer cuts keep a believable beginning, so checking the start
    // of the file alone would not reject them.
    const std::vector<std::vector<unsigned char>> damaged{
        {}, {0, 1}, {0, 1, 0, 0}, prefix(12), prefix(2000), prefix(200000), collection,
        std::vector<unsigned char>(5000, 0xa5)};
    for (const auto& bytes : damaged) EXPECT_FALSE(TextStamp::IsWholeFont(bytes)) << bytes.size() << " bytes";
}

TEST_F(RenderData, SpriteSizeFollowsPixelsPerUnitPivotAndScale) {
    auto* go = GameObject::Create("s");
    go->transform()->SetPosition({1, 2, 0});
    go->transform()->SetLocalScale({2, 1, 1});
    auto* r = go->AddComponent<SpriteRenderer>();
    // 200 × 100 pixels at 100 pixels per unit make 2 × 1 units. The zero pivot puts the object's
    // position at the sprite's lower left corner.
    r->sprite = Sprite::Create(std::make_shared<Texture>(200, 100), {0, 0, -1, -1}, {0, 0}, 100.f);
    // The size leaves out the object's scale; only the world corners include it.
    EXPECT_EQ(r->size(), Vector2(2, 1));
    Vector3 c[4];
    r->WorldCorners(c);
    EXPECT_EQ(c[0], Vector3(1, 2, 0));
    // The opposite corner is the position plus size times scale: 1 + 2 × 2 = 5 and 2 + 1 × 1 = 3.
    EXPECT_EQ(c[2], Vector3(5, 3, 0));
}

TEST_F(RenderData, GradientInterpolatesColourAndAlphaKeys) {
    Gradient g;
    // Alpha has keys of its own, written as value and time: 1 at 0, falling to 0 at 0.5. At 0.25
    // the colour is a quarter of the way to blue while alpha is already at 0.5; times before the
    // first or after the last key take that key's value.
    g.SetKeys({{{1, 0, 0, 1}, 0.f}, {{0, 0, 1, 1}, 1.f}}, {{1.f, 0.f}, {0.f, 0.5f}});
    struct Case {
        float t;
        Color expect;
    } cases[] = {{-1, {1, 0, 0, 1}}, {0, {1, 0, 0, 1}}, {0.25f, {0.75f, 0, 0.25f, 0.5f}}, {0.5f, {0.5f, 0, 0.5f, 0}},
                 {1, {0, 0, 1, 0}}, {2, {0, 0, 1, 0}}};
    for (const auto& c : cases) {
        Color got = g.Evaluate(c.t);
        EXPECT_NEAR(got.r, c.expect.r, 1e-5) << c.t;
        EXPECT_NEAR(got.b, c.expect.b, 1e-5) << c.t;
        EXPECT_NEAR(got.a, c.expect.a, 1e-5) << c.t;
    }
}

TEST_F(RenderData, TrailKeepsPointsForItsTimeAndSkipsTinyMoves) {
    engine->AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>()));
    auto* go = GameObject::Create("t");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
    // Each step of 0.2 exceeds the minimum distance of 0.1, so each frame leaves a point. The 30
    // frames last exactly the trail's half second, and the oldest point may or may not have just
    // expired, hence the range.
    for (int i = 0; i < 30; ++i) {
        go->transform()->SetPosition({i * 0.2f, 0, 0});
        Step();
    }
    // Half a second of 0.2-unit steps at 60 frames per second.
    EXPECT_GE(trail->positionCount(), 29);
    EXPECT_LE(trail->positionCount(), 31);
    for (const auto& p : trail->points()) EXPECT_LE(Time::time - p.time, 0.5 + 1e-6);
    go->transform()->SetPosition({100, 0, 0});
    Step();
    int count = trail->positionCount();
    // A move of 0.01 is below the minimum distance of 0.1.
    go->transform()->SetPosition({100.01f, 0, 0});
    Step();
    EXPECT_LE(trail->positionCount(), count);  // no new point; old ones keep expiring
    // 0.6 s is longer than the trail's 0.5 s, so even the newest point has expired.
    RunFor(0.6f);
    EXPECT_EQ(trail->positionCount(), 0);  // standing still, the trail runs out of points and stays empty
    RunFor(0.6f);
    EXPECT_EQ(trail->positionCount(), 0);
    go->transform()->SetPosition({101, 0, 0});
    Step();
    EXPECT_EQ(trail->positionCount(), 1);
    trail->Clear();
    Step();
    EXPECT_EQ(trail->positionCount(), 1);  // a cleared trail starts again where its object stands
}

TEST_F(RenderData, PrimitiveMeshesAreClosedUnitShapes) {
    // The extent is the full size between the bounds, not half of it; a zero marks the axis along
    // which the shape is flat.
    struct Case {
        PrimitiveType type;
        Vector3 extent;
    } cases[] = {{PrimitiveType::Cube, {1, 1, 1}},   {PrimitiveType::Sphere, {1, 1, 1}},
                 {PrimitiveType::Cylinder, {1, 2, 1}}, {PrimitiveType::Capsule, {1, 2, 1}},
                 {PrimitiveType::Plane, {10, 0, 10}}, {PrimitiveType::Quad, {1, 1, 0}}};
    for (const auto& c : cases) {
        auto m = Mesh::Primitive(c.type);
        SCOPED_TRACE(int(c.type));
        ASSERT_FALSE(m->triangles.empty());
        EXPECT_EQ(m->triangles.size() % 3, 0u);
        EXPECT_EQ(m->normals.size(), m->vertices.size());
        EXPECT_EQ(m->uv.size(), m->vertices.size());
        // Stops at the first index out of range, because such a triangle would read past the
        // vertex arrays.
        for (uint32_t i : m->triangles) ASSERT_LT(i, m->vertices.size());
        for (const auto& n : m->normals) EXPECT_NEAR(glm::length(n), 1.f, 1e-3);
        Vector3 size = m->boundsMax - m->boundsMin;
        EXPECT_NEAR(size.x, c.extent.x, 1e-3);
        EXPECT_NEAR(size.y, c.extent.y, 1e-3);
        EXPECT_NEAR(size.z, c.extent.z, 1e-3);
    }
    // Equal pointers: callers asking for one type share a single mesh, so a change made through
    // one of them would show for all.
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Cube), Mesh::Primitive(PrimitiveType::Cube));
}

TEST_F(RenderData, SkinnedMeshBakesItsBonesPoseInItsOwnSpace) {
    // A quad whose left edge follows bone 0, its right edge bone 1, and its top-left corner both halves.
    auto mesh = std::make_shared<Mesh>();
    // The corners run lower left, lower right, upper right, upper left; the weights below follow
    // the same order.
    mesh->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    mesh->normals.assign(4, Vector3(0, 0, -1));
    mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    // Bone indices start at 0, so the left weight needs no index. The weights of each vertex add
    // up to 1, which keeps a vertex in place when its bones are at rest.
    BoneWeight left, right, both;
    left.weight[0] = 1;
    right.boneIndex[0] = 1;
    right.weight[0] = 1;
    both.boneIndex[1] = 1;
    both.weight[0] = both.weight[1] = 0.5f;
    mesh->boneWeights = {left, right, right, both};
    // Identity bind poses mean that a bone is at rest when it sits at the body's origin without
    // rotation, as both do when created.
    mesh->bindposes = {Matrix4(1.f), Matrix4(1.f)};

    auto* body = GameObject::Create("body");
    body->transform()->SetPosition({10, 0, 0});
    auto* skin = body->AddComponent<SkinnedMeshRenderer>();
    skin->sharedMesh = mesh;
    auto* bone0 = GameObject::Create("bone0", body->transform());
    auto* bone1 = GameObject::Create("bone1", body->transform());
    skin->bones = {bone0->transform(), bone1->transform()};

    Mesh baked;
    skin->BakeMesh(baked);
    // The body stands at x = 10, yet the baked vertices equal the original ones, because the
    // result is in the body's own space.
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(glm::distance(baked.vertices[i], mesh->vertices[i]), 0.f, 1e-5) << i;
    EXPECT_EQ(baked.triangles, mesh->triangles);
    // The bake is a plain mesh: its vertices are already posed, and weights left in it would allow
    // them to be posed twice.
    EXPECT_TRUE(baked.boneWeights.empty());

    // Bone 1 rises by 2. Vertices 1 and 2 follow it fully, from -0.5 to 1.5 and from 0.5 to 2.5,
    // while vertex 3 follows by half, from 0.5 to 1.5.
    bone1->transform()->SetLocalPosition({0, 2, 0});
    body->transform()->SetRotation(math::Euler(0, 0, 90));  // the whole body turning changes nothing locally
    skin->BakeMesh(baked);
    struct Case {
        size_t vertex;
        Vector3 at;
    } cases[] = {{0, {-0.5f, -0.5f, 0}}, {1, {0.5f, 1.5f, 0}}, {2, {0.5f, 2.5f, 0}}, {3, {-0.5f, 1.5f, 0}}};
    for (const auto& c : cases) EXPECT_NEAR(glm::distance(baked.vertices[c.vertex], c.at), 0.f, 1e-4) << c.vertex;
    EXPECT_NEAR(baked.boundsMax.y, 2.5f, 1e-4);
    // The posed mesh is the one drawn; without bones the shared mesh is drawn as it is.
    EXPECT_NEAR(skin->PosedMesh()->vertices[2].y, 2.5f, 1e-4);

    Destroy(bone1);
    Step();
    // The bones list still has its entry for the destroyed bone, so baking has to cope with a
    // transform that is gone.
    skin->BakeMesh(baked);
    EXPECT_NEAR(glm::distance(baked.vertices[2], mesh->vertices[2]), 0.f, 1e-4);  // a lost bone stays at rest
    skin->bones.clear();
    // With no bones the shared mesh itself is returned, not a copy, so the result must not be
    // modified.
    EXPECT_EQ(skin->PosedMesh(), mesh.get());
}

TEST_F(RenderData, ImageEffectsFadeOnTheRealClockAndCanSwitchOffAtTheEnd) {
    auto* fx = GameObject::Create("fx")->AddComponent<ImageEffects>();
    EXPECT_EQ(ImageEffects::Active(), fx);
    Time::timeScale = 0.f;  // a paused game still fades
    fx->FadeBlur(1.f, 1.f);
    // The two fades run side by side with their own lengths. After half a second this one has
    // reached its end while the blur is half way.
    fx->FadeVignette(0.8f, 0.5f);
    RunFor(0.5f);
    EXPECT_NEAR(fx->blurStrength, 0.5f, 0.05f);
    EXPECT_NEAR(fx->vignetteStrength, 0.8f, 1e-5);
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(fx->blurStrength, 1.f);
    // The last argument switches the effect off when the fade ends; the vignette, faded without
    // it, stays enabled.
    fx->FadeBlur(0.f, 0.25f, true);
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(fx->blurStrength, 0.f);
    EXPECT_FALSE(fx->blurEnabled);
    EXPECT_TRUE(fx->vignetteEnabled);
    // The time scale is static, so it is set back to normal speed before the test ends.
    Time::timeScale = 1.f;
}

TEST_F(RenderData, HeadlessScreenshotIsWrittenAfterTheNextFrame) {
    auto file = ScratchPath("veka-null-shot.png").string();
    // A picture left by an earlier run would defeat the later check that nothing exists before the
    // frame is drawn.
    std::filesystem::remove(file);
    // Without a render system no frame is drawn: the capture fails at once instead of never answering.
    int answers = 0;
    // Starts with a text that is no answer, so that the empty path of a failure differs from a
    // callback that never ran.
    std::string written = "unset";
    ScreenCapture::CaptureScreenshot(file, [&](const std::string& f) {
        ++answers;
        written = f;
    });
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(written, "");
    // The failed request is not kept, so a frame drawn later will not answer it a second time.
    EXPECT_FALSE(ScreenCapture::pending());
    EXPECT_EQ(log->Count("Screenshot not written: " + file + " (no frame)"), 1u);

    engine->AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>()));
    ScreenCapture::CaptureScreenshot(file, [&](const std::string& f) { written = f; });
    // With a render system present the call only registers the request; the file and the callback
    // come with the next frame.
    EXPECT_FALSE(std::filesystem::exists(file));
    Step();
    EXPECT_EQ(written, file);
    auto shot = Texture::FromFile(file);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 1920);
    EXPECT_EQ(shot->height(), 1080);
}

}  // namespace
}  // namespace veka

namespace veka {
namespace {

TEST_F(RenderData, CameraViewsFollowTheCamerasByDepthAndFallBackToADefaultView) {
    std::vector<CameraView> views;
    CollectCameraViews(views, 16.f / 9.f);
    // A scene without cameras still gets one view, marked by a null camera, so there is something
    // to draw through.
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].camera, nullptr);
    // World +X lands right of the centre, +Y above it.
    Vector4 p = views[0].projection * views[0].view * Vector4(1, 1, 0, 1);
    // Only the signs are checked, so the default view's size and distance can change without
    // breaking this.
    EXPECT_GT(p.x, 0);
    EXPECT_GT(p.y, 0);

    auto* front = GameObject::Create("front")->AddComponent<Camera>();
    // The camera created first gets the higher depth, so the order found below can only come from
    // depth and not from creation.
    front->depth = 5;
    front->clearFlags = Camera::ClearFlags::Depth;
    auto* back = GameObject::Create("back")->AddComponent<Camera>();
    back->depth = -1;
    back->rect = {0.5f, 0, 0.5f, 1};
    // The same vector is passed again. Its earlier default view must be gone, since real cameras
    // now exist.
    CollectCameraViews(views, 16.f / 9.f);
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0].camera, back);
    EXPECT_EQ(views[0].viewport, Vector4(0.5f, 0, 0.5f, 1));
    EXPECT_TRUE(views[0].clearColor);
    EXPECT_EQ(views[1].camera, front);
    // Clearing depth alone keeps the colours the back camera has drawn, which lets this view lie
    // on top of them.
    EXPECT_FALSE(views[1].clearColor);
    EXPECT_TRUE(views[1].clearDepth);
}

}  // namespace
}  // namespace veka
