/*
 * Builds one small screen from a theme and a layout held in strings, and compares the resulting
 * objects with the numbers in those strings. The theme is parsed once per test in the fixture and
 * handed to the layout parser, which turns the screen's elements into objects under a scaled
 * canvas. Two tests open a build scope, build the screen and measure its rectangles in pixels. The
 * third damages the theme text in one place at a time and reads the error that comes back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/CoverParent.h"
#include "kit/Layout.h"
#include "kit/LayoutFile.h"
#include "kit/OverlayMark.h"
#include "kit/Theme.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Screen.h"
#include "platform/services/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/HeadlessFixture.h"

namespace veka::test {
namespace {

// The tests' expected values come from these entries. The damaged-style test also finds its places
// by exact text, spaces included, so reformatting an entry such as "body": 30 breaks it.
constexpr const char* kTheme = R"({
  "palette": { "white": "#ffffff", "ink": "#101010", "gold": "#f2bf45" },
  "fonts": { "body": "fonts/Lato-Regular", "display": "fonts/KaushanScript-Regular" },
  "textSizes": { "body": 30, "title": { "size": 90, "font": "display", "stroke": "ink", "strokeWidth": 6 } },
  "buttonStyles": {
    "primary": { "size": [400, 75], "color": "white", "sprite": "Pictures/UI/banner", "label": "white",
                 "textSize": "title", "labelInset": [40, 12, 30, 4], "iconSize": 50 },
    "toggle": { "size": [400, 60], "color": "white", "label": "ink", "textSize": "body", "box": 48,
                "boxSprite": "Pictures/UI/power_ring", "mark": "gold", "markSprite": "Pictures/UI/clover" }
  }
})";

// No element names a style: the tests expect buttons to take "primary" and toggles "toggle".
// Replay brings an icon and Pause a sprite, which covers both ways of giving a button a picture.
constexpr const char* kScreen = R"({
  "Screen": { "elements": [
    { "name": "Backdrop", "kind": "background", "sprite": "Pictures/Backgrounds/MENU" },
    { "name": "Veil", "kind": "panel", "stretch": true, "overlay": true },
    { "name": "Title", "kind": "label", "textSize": "title", "size": [800, 140] },
    { "name": "Replay", "kind": "button", "icon": "Pictures/UI/Buttons/replay", "term": "Popups/Replay" },
    { "name": "Pause", "kind": "button", "sprite": "Pictures/UI/Buttons/pause" },
    { "name": "Again", "kind": "toggle", "term": "Popups/NeverAskAgain" },
    { "name": "Bar", "kind": "gauge", "sprite": "Pictures/UI/gauge_frame", "fillSprite": "Pictures/UI/gauge_fill",
      "fill": "white", "fillInset": [20, 10], "size": [600, 80] }
  ] }
})";

class KitLook : public HeadlessFixture {
protected:
    KitLook() : theme(Theme::Parse(ContentFile::Parse(kTheme, "data/ui/theme.json"))) {
        // A language is set before any screen is built, since Replay and Again carry terms instead
        // of plain text.
        Localization::LoadLanguages();
        Localization::SetCurrentLanguage("en");
    }
    /// The screen on a canvas scaled as the game's.
    Layout Build() {
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        auto* scaler = root->AddComponent<CanvasScaler>();
        // In a window of this same size one layout unit is one pixel, which lets the second test
        // compare pixels with theme numbers directly.
        scaler->referenceResolution = {1920, 1080};
        scaler->matchWidthOrHeight = 0.5f;
        return Layout::Build(LayoutFile::Parse(kScreen, "data/ui/test.json", theme), "Screen", root->transform(), {});
    }
    Theme theme;
};

TEST_F(KitLook, ABackgroundCoversEveryWindowShapeAtItsPicturesShape) {
    Scene::BuildScope scope;
    const Layout ui = Build();
    auto* cover = ui.Object("Backdrop")->GetComponent<CoverParent>();
    ASSERT_NE(cover, nullptr);
    EXPECT_FLOAT_EQ(cover->aspect, 2560.f / 1440.f);
    EXPECT_NE(ui.Object("Backdrop")->GetComponent<OverlayMark>(), nullptr);  // a backdrop lies under its siblings
    EXPECT_NE(ui.Object("Veil")->GetComponent<OverlayMark>(), nullptr);
    EXPECT_EQ(ui.Object("Title")->GetComponent<OverlayMark>(), nullptr);
    // The picture's shape is 1.78. At 1024x768 it must fill the height, giving about 1365x768 and
    // a cut at the sides; at 2560x1080 it must fill the width, giving 2560x1440 and a cut in
    // height. 1280x720 has the picture's own shape, so nothing is cut.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1280, 720}, {1024, 768}, {2560, 1080}, {1920, 1200}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Screen::SetResolution(w, h);
        // Called directly, as the loop runs no frames after changing the resolution.
        cover->Fit();
        const ScreenRect r = ui.Rect("Backdrop")->GetScreenRect();
        EXPECT_NEAR(r.width / r.height, cover->aspect, 1e-3f);  // never stretched
        // Together the four edge checks say that no strip of the window is left bare, with half a
        // pixel allowed for rounding.
        EXPECT_LE(r.x, 0.5f);
        EXPECT_LE(r.y, 0.5f);
        EXPECT_GE(r.x + r.width, float(w) - 0.5f);
        EXPECT_GE(r.y + r.height, float(h) - 0.5f);
        EXPECT_TRUE(std::abs(r.width - float(w)) < 1.f || std::abs(r.height - float(h)) < 1.f);  // cut on one axis only
    }
}

TEST_F(KitLook, TextStylesGiveFaceSizeAndOutlineAndPicturedControlsPlaceTheirParts) {
    Scene::BuildScope scope;
    Screen::SetResolution(1920, 1080);
    const Layout ui = Build();
    Text* title = ui.Label("Title");
    EXPECT_EQ(title->font, "fonts/KaushanScript-Regular");
    EXPECT_EQ(title->fontSize, 90);
    EXPECT_FLOAT_EQ(title->strokeWidth, 6.f);
    EXPECT_EQ(title->strokeColor, theme.Colour("ink"));

    // The label sits on the banner's plaque, after the icon.
    Button* replay = ui.Button("Replay");
    EXPECT_EQ(replay->GetComponent<Image>()->sprite, "Pictures/UI/banner");
    const ScreenRect button = replay->GetComponent<RectTransform>()->GetScreenRect();
    GameObject* icon = replay->transform()->Find("Icon")->gameObject();
    EXPECT_EQ(icon->GetComponent<Image>()->sprite, "Pictures/UI/Buttons/replay");
    const ScreenRect iconRect = icon->GetComponent<RectTransform>()->GetScreenRect();
    const ScreenRect label = replay->GetComponentInChildren<Text>()->GetScreenRect();
    // Follows labelInset [40, 12, 30, 4] and iconSize 50: the icon starts 40 in, and the label
    // starts where it ends, at 40 + 50 = 90. On a 400x75 button that leaves the label 400 - 90 -
    // 30 = 280 by 75 - 12 - 4 = 59.
    EXPECT_FLOAT_EQ(iconRect.x, button.x + 40.f);
    EXPECT_FLOAT_EQ(iconRect.width, 50.f);
    EXPECT_FLOAT_EQ(label.x, button.x + 90.f);
    EXPECT_FLOAT_EQ(label.x + label.width, button.x + button.width - 30.f);
    EXPECT_FLOAT_EQ(label.y, button.y + 12.f);
    EXPECT_FLOAT_EQ(label.y + label.height, button.y + button.height - 4.f);
    EXPECT_EQ(replay->GetComponentInChildren<Text>()->font, "fonts/KaushanScript-Regular");
    EXPECT_EQ(ui.Button("Pause")->GetComponent<Image>()->sprite, "Pictures/UI/Buttons/pause");  // its own picture

    Toggle* again = ui.Toggle("Again");
    // targetGraphic is the box and graphic the mark inside it. The casts are unchecked, so they
    // hold only while the kit builds both as Images.
    EXPECT_EQ(static_cast<Image*>(again->targetGraphic.Get())->sprite, "Pictures/UI/power_ring");
    EXPECT_EQ(static_cast<Image*>(again->graphic.Get())->sprite, "Pictures/UI/clover");

    Image* fill = ui.Gauge("Bar");
    EXPECT_EQ(fill->sprite, "Pictures/UI/gauge_fill");
    const ScreenRect back = ui.Rect("Bar")->GetScreenRect(), inner = fill->GetScreenRect();
    EXPECT_FLOAT_EQ(inner.x - back.x, 20.f);
    // The inset is taken from both edges: with [20, 10] on a bar 80 high, the fill is 80 - 2 * 10
    // = 60 high.
    EXPECT_FLOAT_EQ(inner.height, back.height - 20.f);
}

TEST_F(KitLook, ADamagedTextStyleNamesItsPlace) {
    // Swapping from for to makes one fault. The message must then give where straight after the
    // file name, and contain expected somewhere in its text.
    struct Case {
        const char* what;
        std::string from, to, where, expected;
    };
    const std::string good = kTheme;
    // The wide outline fails because a quarter of the title's size is 90 / 4 = 22.5, which 40
    // exceeds and the good theme's 6 does not.
    const std::vector<Case> cases = {
        {"an unknown face", "\"font\": \"display\"", "\"font\": \"brush\"", "/textSizes/title/font", "theme font"},
        {"an outline too wide", "\"strokeWidth\": 6", "\"strokeWidth\": 40", "/textSizes/title/strokeWidth",
         "at most a quarter of the size"},
        {"no body face", "\"body\": \"fonts/Lato-Regular\"", "\"text\": \"fonts/Lato-Regular\"", "/fonts",
         "an entry \"body\""},
        {"a style of text", "\"body\": 30", "\"body\": \"big\"", "/textSizes/body", "a size, or an object"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = good;
        // Catches a case that no longer matches kTheme; without it, replace would get npos as its
        // position and throw std::out_of_range.
        ASSERT_NE(text.find(c.from), std::string::npos);
        text.replace(text.find(c.from), c.from.size(), c.to);
        try {
            Theme::Parse(ContentFile::Parse(text, "data/ui/theme.json"));
            // Reached only if the parser took the damaged theme. It records a failure without
            // stopping, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("data/ui/theme.json: " + c.where), std::string::npos) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace veka::test
