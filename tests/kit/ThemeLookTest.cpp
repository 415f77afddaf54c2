/*
 * Checks how the accessibility look, a colour vision and a text size, changes the theme. Two tests
 * load the theme from ui/theme.json under different looks and compare the results with each other,
 * so they hold relations between looks and not exact colours or sizes. The last one parses damaged
 * text and expects a ContentError that names the place.
 */
#include <gtest/gtest.h>

#include <string>

#include "kit/Theme.h"
#include "platform/services/ContentFile.h"
#include "support/HeadlessFixture.h"

namespace veka {
namespace {

using Vision = AccessibilitySettings::ColourVision;
using Size = AccessibilitySettings::TextSize;

// Sums the differences of the three channels and leaves alpha out. With channels from 0 to 1, pure
// green and pure blue are 2 apart, and equal colours give 0.
float Distance(Color a, Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

class ThemeLook : public test::HeadlessFixture {
protected:
    static Theme Read(Vision vision, Size size = Size::Normal) {
        return Theme::Parse(ContentFile::Load("ui/theme.json"), Theme::Look{vision, size});
    }
    // The look is fixed to red-green and large, so damage in the blueYellow section lies outside
    // the look in use.
    static Theme ReadText(const std::string& text) {
        return Theme::Parse(ContentFile::Parse(text, "data/ui/theme.json"), Theme::Look{Vision::RedGreen, Size::Large});
    }
};

TEST_F(ThemeLook, EachColourVisionGivesItsOwnSignalColoursAndKeepsGoodAndBadApart) {
    const Theme usual = Read(Vision::Off), redGreen = Read(Vision::RedGreen), blueYellow = Read(Vision::BlueYellow);
    for (const char* signal : {"good", "bad"}) {
        SCOPED_TRACE(signal);
        EXPECT_GT(Distance(usual.Colour(std::string(signal)), redGreen.Colour(std::string(signal))), 0.2f);
        EXPECT_GT(Distance(usual.Colour(std::string(signal)), blueYellow.Colour(std::string(signal))), 0.2f);
    }
    // The usual palette is held to the same gap between good and bad as the two adapted ones.
    for (const Theme* theme : {&usual, &redGreen, &blueYellow})
        EXPECT_GT(Distance(theme->Colour(std::string("good")), theme->Colour(std::string("bad"))), 0.5f);
    // The rest of the palette is the usual one.
    EXPECT_EQ(Distance(usual.Colour(std::string("paper")), redGreen.Colour(std::string("paper"))), 0.f);
}

// The comparisons are strict, so a style whose small or large size came out equal to the normal
// one fails. The outline check also needs remark to have an outline, since a width of 0 stays 0
// when scaled.
TEST_F(ThemeLook, TheTextSizeScalesEveryStyleAndItsOutline) {
    const Theme small = Read(Vision::Off, Size::Small), normal = Read(Vision::Off, Size::Normal),
                large = Read(Vision::Off, Size::Large);
    for (const char* style : {"body", "remark", "button"}) {
        SCOPED_TRACE(style);
        EXPECT_LT(small.Text(std::string(style)).size, normal.Text(std::string(style)).size);
        EXPECT_GT(large.Text(std::string(style)).size, normal.Text(std::string(style)).size);
    }
    EXPECT_GT(large.Text(std::string("remark")).strokeWidth, normal.Text(std::string("remark")).strokeWidth);
    EXPECT_GT(large.Button(std::string("primary")).text.size, normal.Button(std::string("primary")).text.size);
}

TEST_F(ThemeLook, ADamagedLookSectionNamesItsPlaceWhicheverLookIsInUse) {
    // The outer braces are left off so that each case can append its own section. The palette has
    // good but not nowhere, which is what makes the first case a fault.
    const std::string base = R"("palette": { "white": "#ffffff", "ink": "#000000", "good": "#00ff00" },
        "fonts": { "body": "fonts/Lato-Regular" }, "textSizes": { "body": 30 },
        "buttonStyles": { "primary": { "size": [1, 1], "color": "white", "label": "ink", "textSize": "body" },
                          "toggle": { "size": [1, 1], "color": "white", "label": "ink", "textSize": "body" } })";
    const struct {
        const char* extra;
        const char* place;
    } cases[] = {
        {R"("colourVision": { "redGreen": { "good": "#0000ff" }, "blueYellow": { "nowhere": "#0000ff" } })",
         "blueYellow"},
        {R"("colourVision": { "redGreen": { "good": "blue" }, "blueYellow": {} })", "good"},
        {R"("textScales": { "small": 0.8, "normal": 1, "large": 9 })", "large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra);
        try {
            ReadText(std::string("{") + base + ", " + c.extra + "}");
            ADD_FAILURE() << "read";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.place), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace veka
