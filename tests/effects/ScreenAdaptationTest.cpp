/*
 * Tests how screens adapt to the window: the phone or tablet form, scales that follow the aspect
 * ratio, elements that take a share of the screen, scene numbers swapped for tablets, and a label
 * that stays over a world object. A test sets the resolution and creates components that adapt to
 * it; after a later change of resolution it runs a frame before checking them again. Adaptation
 * starts from remembered defaults, so repeated resizes do not add up. The expected scales are
 * relative to a 16 by 9 window.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/AdaptSizeUI.h"
#include "effects/AdaptUI.h"
#include "effects/DeviceUtility.h"
#include "effects/KeepWorldToScreenPoint.h"
#include "effects/MainAdaptUI.h"
#include "effects/ScaleByScreenSize.h"
#include "effects/ScaleScreenRatio.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "scenes/LevelManager.h"
#include "support/HeadlessFixture.h"

namespace veka {
namespace {

/// Records the form it was told, in order.
class FormRecorder : public AdaptUI {
public:
    std::vector<std::string> forms;

protected:
    void onMobile() override { forms.push_back("mobile"); }
    void onTablet() override { forms.push_back("tablet"); }
};

struct ShapeCase {
    const char* name;
    int width, height;
    bool tablet;
    float ratioScale;  // ScaleScreenRatio at full weights: (width / height) / (16 / 9)
};

class ScreenShape : public test::HeadlessFixture, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ScreenShape, TheFormAndTheRescalesFollowTheWindowsShape) {
    const ShapeCase& c = GetParam();
    Screen::SetResolution(c.width, c.height);
    EXPECT_EQ(DeviceUtility::IsTabletByRatio(), c.tablet) << c.name;
    // Made outside a build scope, so the component wakes inside AddComponent and has been told its
    // form once by the time it is checked.
    auto* form = GameObject::Create("Form")->AddComponent<FormRecorder>();
    EXPECT_EQ(form->isTablet, c.tablet);
    EXPECT_EQ(form->forms, std::vector<std::string>{c.tablet ? "tablet" : "mobile"});

    GameObject *ratioObject = nullptr, *halfObject = nullptr, *sizeObject = nullptr, *widthObject = nullptr;
    ScaleScreenRatio* ratio = nullptr;
    float told = 0;
    {
        // The weights, the listener and the match have to be in place when the scope closes,
        // because the components wake and scale then; no frame is run before the checks.
        Scene::BuildScope scope;
        ratioObject = GameObject::Create("Ratio");
        ratioObject->transform()->SetLocalScale({2, 2, 2});
        ratio = ratioObject->AddComponent<ScaleScreenRatio>();
        halfObject = GameObject::Create("HalfWeights");
        halfObject->AddComponent<ScaleScreenRatio>()->_percentImpactRation = {0, 0.5f, 1};
        sizeObject = GameObject::Create("Size");
        sizeObject->AddComponent<ScaleByScreenSize>()->_onApplyScale.AddListener([&](float k) { told = k; });
        widthObject = GameObject::Create("SizeByWidth");
        widthObject->AddComponent<ScaleByScreenSize>()->_match = 0.f;
    }

    const float r = c.ratioScale;
    EXPECT_NEAR(ratioObject->transform()->localScale().x, 2 * r, 1e-4f) << c.name;
    EXPECT_NEAR(ratioObject->transform()->localScale().z, 2 * r, 1e-4f);
    EXPECT_EQ(ratio->_defaultScale, Vector3(2, 2, 2));
    // Each axis moves from its default towards the ratio by its own weight. At 4 by 3 the ratio is
    // 0.75, so x stays 1, y becomes 1 - 0.25 * 0.5 = 0.875 and z becomes 0.75.
    const Vector3 h = halfObject->transform()->localScale();
    EXPECT_FLOAT_EQ(h.x, 1.f);
    EXPECT_NEAR(h.y, 1 + (r - 1) * 0.5f, 1e-4f);
    EXPECT_NEAR(h.z, r, 1e-4f);
    EXPECT_NEAR(sizeObject->transform()->localScale().y, r, 1e-4f) << "matched on the height";
    EXPECT_NEAR(told, r, 1e-4f);
    // Matched on the width, the scale is the inverse: 1 / 0.75 = 1.333 at 4 by 3.
    EXPECT_NEAR(widthObject->transform()->localScale().y, 1 / r, 1e-4f) << "matched on the width";
}

// The form changes between 3 by 2 and 4 by 3: a ratio of exactly 1.5 still counts as a phone,
// 1.333 as a tablet. The scale is the window's ratio over 16 / 9, such as 1.6 / 1.778 = 0.9 for 16
// by 10.
INSTANTIATE_TEST_SUITE_P(Windows, ScreenShape,
                         ::testing::Values(ShapeCase{"Wide16x9", 1920, 1080, false, 1.f},
                                           ShapeCase{"Wide16x10", 1920, 1200, false, 0.9f},
                                           ShapeCase{"Exactly3x2", 2160, 1440, false, 0.84375f},
                                           ShapeCase{"Square4x3", 2048, 1536, true, 0.75f},
                                           ShapeCase{"Ultrawide21x9", 2560, 1080, false, 4.f / 3.f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ShareCase {
    int width, height;
    float match;
};

class ScreenShare : public test::HeadlessFixture, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(ScreenShare, AnElementSpansItsShareOfTheScreenWhateverTheShapeAndTheMatch) {
    const ShareCase& c = GetParam();
    Screen::SetResolution(c.width, c.height);
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
    GameObject* panelObject = GameObject::Create("Panel", canvasObject->transform());
    auto* panel = panelObject->AddComponent<RectTransform>();
    auto* adapt = panelObject->AddComponent<AdaptSizeUI>();
    adapt->keepWidthScreen = true;
    adapt->keepHeightScreen = true;
    adapt->rationSizeScreen = {0.5f, 0.25f};
    Step();
    // Measured in screen pixels, after the canvas scaler has had its effect. At 2048 by 1536 the
    // panel must be 1024 by 384 for a match of 1 and of 0.5 alike, so the element has to make up
    // for the scaler's factor.
    const ScreenRect rect = panel->GetScreenRect();
    EXPECT_NEAR(rect.width, 0.5f * float(c.width), 0.5f);
    EXPECT_NEAR(rect.height, 0.25f * float(c.height), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenShare,
                         ::testing::Values(ShareCase{1920, 1080, 0.f}, ShareCase{1920, 1200, 0.5f},
                                           ShareCase{2048, 1536, 1.f}, ShareCase{2048, 1536, 0.5f},
                                           ShareCase{2560, 1080, 0.f}, ShareCase{2560, 1080, 1.f}));

using ScreenResize = test::HeadlessFixture;

TEST_F(ScreenResize, AResizedWindowIsAdaptedAgainFromTheDefaults) {
    Screen::SetResolution(1920, 1080);
    GameObject* go = GameObject::Create("Board");
    auto* ratio = go->AddComponent<ScaleScreenRatio>();
    auto* form = go->AddComponent<FormRecorder>();
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.f);
    Screen::SetResolution(2048, 1536);
    Step();
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 0.75f);
    Screen::SetResolution(1920, 1080);
    // The second of these frames runs with the shape unchanged; the three recorded forms show that
    // the same form is not reported again.
    Step();
    Step();
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.f) << "from the default, not compounded";
    EXPECT_EQ(ratio->_defaultScale, Vector3(1, 1, 1));
    EXPECT_EQ(form->forms, (std::vector<std::string>{"mobile", "tablet", "mobile"}));
}

// A level manager with the phone's scene numbers, and a factory for the component that swaps them
// on a tablet. OTAGE has both numbers, 5 and 21, PIRATE only the phone's and CASCADE only the
// tablet's, so each case of the swap is covered.
class TabletScenes : public test::HeadlessFixture {
protected:
    void SetUp() override {
        Scene::BuildScope scope;
        levels = GameObject::Create("Levels")->AddComponent<LevelManager>();
        levels->LevelMap.Insert(Level::MAIN, 0);
        levels->LevelMap.Insert(Level::OTAGE, 5);
        levels->LevelMap.Insert(Level::PIRATE, 9);
    }
    // Each call stands for opening another scene: it makes a new component and new pictures, and
    // the two picture pointers then refer to the latest ones, while the level manager stays the
    // same.
    MainAdaptUI* Make() {
        Scene::BuildScope scope;
        GameObject* go = GameObject::Create("Adapt");
        auto* adapt = go->AddComponent<MainAdaptUI>();
        adapt->LevelMapIPad.Insert(Level::OTAGE, 21);
        adapt->LevelMapIPad.Insert(Level::CASCADE, 22);  // no scene in the table: ignored
        phonePicture = GameObject::Create("PhoneBackground");
        tabletPicture = GameObject::Create("TabletBackground");
        adapt->mobilePictures.push_back(phonePicture);
        adapt->tabletPictures.push_back(tabletPicture);
        return adapt;
    }
    LevelManager* levels = nullptr;
    GameObject* phonePicture = nullptr;
    GameObject* tabletPicture = nullptr;
};

TEST_F(TabletScenes, ATabletShapedWindowLoadsTheTabletScenesAndAPhoneShapedOneTheirOwn) {
    Screen::SetResolution(2048, 1536);
    Make();
    EXPECT_EQ(levels->GetLevelID(Level::OTAGE), 21);
    EXPECT_EQ(levels->GetLevelID(Level::CASCADE), -1);
    EXPECT_EQ(levels->GetLevelID(Level::PIRATE), 9);
    EXPECT_TRUE(tabletPicture->activeSelf());
    EXPECT_FALSE(phonePicture->activeSelf());
    Make();  // the next scene on the same window
    // The second component finds 21 already in the table and must not take it for the phone's
    // number, or the return to 5 below would fail.
    EXPECT_EQ(levels->GetLevelID(Level::OTAGE), 21);

    Screen::SetResolution(1920, 1080);
    Make();  // the next scene after a resize
    EXPECT_EQ(levels->GetLevelID(Level::OTAGE), 5);
    EXPECT_TRUE(phonePicture->activeSelf());
    EXPECT_FALSE(tabletPicture->activeSelf());
}

TEST_F(TabletScenes, AnOpenScreenFollowsTheWindowAsItIsResized) {
    Screen::SetResolution(1920, 1200);
    Make();
    EXPECT_EQ(levels->GetLevelID(Level::OTAGE), 5);
    // This is 4 by 3, so the form changes. No new component is made: the one already open has to
    // notice the new shape by the end of the next frame.
    Screen::SetResolution(1600, 1200);
    Step();
    EXPECT_EQ(levels->GetLevelID(Level::OTAGE), 21);
    Screen::SetResolution(2560, 1080);
    Step();
    EXPECT_EQ(levels->GetLevelID(Level::OTAGE), 5);
}

using ScreenFollower = test::HeadlessFixture;

TEST_F(ScreenFollower, AFollowerStaysOverItsWorldObject) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform()->SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->isMainCamera = true;
    camera->orthographic = true;
    GameObject* target = GameObject::Create("Target");
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<CanvasScaler>();
    GameObject* label = GameObject::Create("Label", canvasObject->transform());
    auto* rect = label->AddComponent<RectTransform>();
    auto* follow = label->AddComponent<KeepWorldToScreenPoint>();
    follow->targetTransform = target->transform();
    // The last point also differs in depth. The expected place comes from the camera's own
    // conversion, so the test does not depend on the size of the window.
    for (const Vector3 p : {Vector3(0, 0, 0), Vector3(2, -1, 0), Vector3(-3, 2.5f, 4)}) {
        target->transform()->SetPosition(p);
        Step();
        const Vector3 expected = camera->WorldToScreenPoint(p);
        EXPECT_NEAR(rect->GetScreenPosition().x, expected.x, 0.01f);
        EXPECT_NEAR(rect->GetScreenPosition().y, expected.y, 0.01f);
    }
    EXPECT_EQ(follow->cameraToConvert, camera) << "the main camera when none is set";
}

}  // namespace
}  // namespace veka
