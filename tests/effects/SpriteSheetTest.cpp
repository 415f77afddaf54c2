/*
 * Cuts pictures into animation frames by their JSON descriptions and checks both the good path and
 * the fallbacks for bad input. The fixture points the content root at a scratch folder, Write puts
 * a picture and its description there, and the tests give the returned path to SpriteSheet::Load.
 * The content root and the resource cache outlive a single test, so setup and teardown reset both.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "EffectsFixture.h"
#include "effects/SpriteAnimation.h"
#include "effects/SpriteSheet.h"
#include "effects/UISpriteAnimation.h"
#include "platform/core/Scene.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Resources.h"
#include "platform/services/StoragePaths.h"

namespace veka {
namespace {

/// Sheets written into a scratch content folder: a 4 x 2 grid of 32-pixel cells.
class SpriteSheetTest : public test::EffectsFixture {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        root = std::filesystem::temp_directory_path() / ("veka-sheets-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "assets/Pictures/Effects");
        StoragePaths::SetContentRootOverride(root.string());
        Resources::ClearAll();
    }
    void TearDown() override {
        // Cached sheets go first, so that none loaded from this folder outlives it; the base
        // fixture is torn down last.
        Resources::ClearAll();
        StoragePaths::SetContentRootOverride("");
        std::filesystem::remove_all(root);
        EffectsFixture::TearDown();
    }
    /// Writes `Pictures/Effects/<name>.png` and, unless `json` is null, its description.
    std::string Write(const std::string& name, const char* json) {
        const std::string path = "Pictures/Effects/" + name;
        // Four bytes per pixel, all 255, make an opaque white picture.
        std::vector<unsigned char> rgba(128 * 64 * 4, 255);
        ScreenCapture::WritePng((root / "assets" / (path + ".png")).string(), rgba.data(), 128, 64);
        // The temporary stream closes at the end of this statement, so the description is complete
        // on disk before Load reads it.
        if (json) std::ofstream(root / "assets" / (path + ".json")) << json;
        return path;
    }
    std::filesystem::path root;
};

TEST_F(SpriteSheetTest, ASheetIsCutIntoItsFramesLeftToRightThenDownWithItsRate) {
    const std::string path = Write("Puff", R"({"frameWidth":32,"frameHeight":32,"frames":6,"fps":12})");
    auto sheet = SpriteSheet::Load(path);
    ASSERT_EQ(sheet->frames.size(), 6u);
    EXPECT_FLOAT_EQ(sheet->fps, 12.f);
    EXPECT_EQ(sheet->frames[0]->rect(), Vector4(0, 0, 32, 32));
    EXPECT_EQ(sheet->frames[3]->rect(), Vector4(96, 0, 32, 32));
    EXPECT_EQ(sheet->frames[4]->rect(), Vector4(0, 32, 32, 32));
    // Here uv holds two corners, not a corner and a size: frame 5 starts at pixel (32, 32), giving
    // 32/128 and 32/64, and ends at (64, 64), giving 0.5 and 1.
    EXPECT_EQ(sheet->frames[5]->uv(), Vector4(0.25f, 0.5f, 0.5f, 1.f));
    EXPECT_EQ(sheet->frames[0]->texture(), sheet->frames[5]->texture()) << "one picture for all frames";
    EXPECT_EQ(SpriteSheet::Load(path), sheet) << "cached";
    EXPECT_FALSE(log->Contains("Sprite sheet"));

    Scene::BuildScope scope;
    GameObject* go = GameObject::Create("Puff");
    auto* world = go->AddComponent<SpriteAnimation>();
    world->SetSheet(*sheet);
    auto* ui = go->AddComponent<UISpriteAnimation>();
    ui->SetSheet(*sheet);
    EXPECT_EQ(world->sprites, sheet->frames);
    EXPECT_FLOAT_EQ(ui->_frameRate, 12.f);
}

struct DamagedCase {
    // Serves as file name and test name, so it must be unique and use only characters GoogleTest
    // accepts.
    const char* name;
    const char* json;  // null: no description file
    size_t frames;
    float fps;
    const char* logged;
};

class SpriteSheetDamaged : public SpriteSheetTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(SpriteSheetDamaged, ADamagedDescriptionIsLoggedAndTheGameGoesOn) {
    const DamagedCase& c = GetParam();
    auto sheet = SpriteSheet::Load(Write(c.name, c.json));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->frames.size(), c.frames);
    EXPECT_FLOAT_EQ(sheet->fps, c.fps);
    for (const auto& frame : sheet->frames) {
        const Vector4 r = frame->rect();
        EXPECT_LE(r.x + r.z, 128.f);
        EXPECT_LE(r.y + r.w, 64.f);
    }
    EXPECT_TRUE(log->Contains(c.logged)) << c.name;
}

// A missing or unreadable description, or a bad cell size, falls back to one frame at 24 fps,
// while a bad rate costs only the rate. Asking for 9 frames yields the 8 that fit, 128/32 times
// 64/32. The huge count stops at 1024, although 8192 one-pixel cells would fit.
INSTANTIATE_TEST_SUITE_P(
    Files, SpriteSheetDamaged,
    ::testing::Values(
        DamagedCase{"NoDescription", nullptr, 1, 24.f, "no description"},
        DamagedCase{"NotJson", "{frameWidth:", 1, 24.f, "not a JSON object"},
        DamagedCase{"ZeroWidth", R"({"frameWidth":0,"frameHeight":32,"frames":2,"fps":12})", 1, 24.f, "frameWidth"},
        DamagedCase{"CellLargerThanPicture", R"({"frameWidth":4096,"frameHeight":32,"frames":2,"fps":12})", 1, 24.f,
                    "frameWidth"},
        DamagedCase{"TooManyFrames", R"({"frameWidth":32,"frameHeight":32,"frames":9,"fps":12})", 8, 12.f,
                    "do not fit"},
        DamagedCase{"HugeFrameCount", R"({"frameWidth":1,"frameHeight":1,"frames":2000000000,"fps":12})", 1024, 12.f,
                    "frames must be"},
        DamagedCase{"TextFps", R"({"frameWidth":32,"frameHeight":64,"frames":4,"fps":"fast"})", 4, 24.f, "fps must be"},
        DamagedCase{"NegativeFps", R"({"frameWidth":32,"frameHeight":64,"frames":4,"fps":-3})", 4, 24.f,
                    "fps must be"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veka
