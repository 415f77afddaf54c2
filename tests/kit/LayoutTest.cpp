/*
 * Checks how layout text becomes game objects, using a small theme and two layouts held here as
 * JSON. The fixture parses the theme first, because Read hands it to LayoutFile::Parse, which
 * refuses colours and styles the theme lacks. The parsed file then goes to Layout::Build, and the
 * tests look elements up by name and compare them with values worked out from the JSON. Refusals
 * are tested too: damaged text has to fail in the parse, while an element that a builder needs and
 * the file lacks has to fail in Layout::Check or Layout::Build.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/Layout.h"
#include "kit/LayoutFile.h"
#include "kit/PageSet.h"
#include "kit/ScrollList.h"
#include "kit/StackLayout.h"
#include "kit/Theme.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/HeadlessFixture.h"

namespace veka {
namespace {

// The last two hex digits of red are its alpha, so #ff000080 has to come out as 128/255. No
// element in kScreen names a style, so Go has to take primary and Again has to take toggle by
// default.
constexpr const char* kTheme = R"({
  "palette": { "white": "#ffffff", "ink": "#000000", "red": "#ff000080" },
  "fonts": { "body": "fonts/DejaVuSans" },
  "textSizes": { "body": 30, "big": 60 },
  "buttonStyles": {
    "primary": { "size": [200, 80], "color": "red", "label": "white", "textSize": "big" },
    "toggle": { "size": [400, 60], "color": "white", "label": "ink", "textSize": "body", "box": 48, "mark": "red" }
  }
})";

// Screen is a UI tree under Back; World holds elements built without a parent. The sizes and
// spacings of Rows and Column feed the sums checked below, so changing one here changes the
// expected numbers as well.
constexpr const char* kScreen = R"({
  "Screen": {
    "title": "kept for the builder",
    "elements": [
      { "name": "Back", "kind": "panel", "stretch": true, "color": "red", "children": [
        { "name": "Caption", "kind": "label", "term": "Popups/Close", "textSize": "big", "position": [10, 20], "size": [300, 50] },
        { "name": "Go", "kind": "button", "term": "Popups/Yes", "anchor": [1, 0] },
        { "name": "Again", "kind": "toggle", "term": "Popups/NeverAskAgain" },
        { "name": "Face", "kind": "image", "sprite": "Faces/1", "preserveAspect": true },
        { "name": "Breath", "kind": "gauge", "fill": "red", "value": 0.25, "fillMethod": "vertical" },
        { "name": "Rows", "kind": "list", "size": [300, 100], "spacing": 10, "children": [
          { "name": "Row1", "kind": "box", "size": [0, 60] },
          { "name": "Row2", "kind": "box", "size": [0, 60] }
        ] },
        { "name": "Book", "kind": "pages", "children": [
          { "name": "Page1", "kind": "box" }, { "name": "Page2", "kind": "box" }, { "name": "Page3", "kind": "box" }
        ] },
        { "name": "Column", "kind": "stack", "spacing": 5, "children": [
          { "name": "A", "kind": "box", "size": [50, 20] }, { "name": "B", "kind": "box", "size": [50, 30] },
          { "name": "C", "kind": "box", "size": [50, 40] }
        ] },
        { "name": "Hidden", "kind": "box", "active": false }
      ] }
    ]
  },
  "World": {
    "elements": [
      { "name": "Tree", "kind": "sprite", "sprite": "Scenery/Tree", "position": [1, 2, 3], "scale": [2, 2, 1], "order": 4 },
      { "name": "Bell", "kind": "collider", "shape": "sphere", "radius": 0.75, "trigger": true, "position": [0, 1, 0] },
      { "name": "Mat", "kind": "collider", "shape": "box2d", "size": [3, 1] }
    ]
  }
})";

class LayoutTest : public test::HeadlessFixture {
protected:
    // The path given to Parse labels the text in error messages; the content is kTheme. English is
    // selected because the first test compares translated terms with "Close" and "Yes".
    LayoutTest() : theme(Theme::Parse(ContentFile::Parse(kTheme, "data/ui/theme.json"))) {
        Localization::LoadLanguages();
        Localization::SetCurrentLanguage("en");
    }
    // Throws ContentError on damaged text, which the refusal test relies on. The fixed path is the
    // one expected at the start of the messages.
    std::shared_ptr<const LayoutFile> Read(const std::string& text) {
        return LayoutFile::Parse(text, "data/ui/test.json", theme);
    }
    Theme theme;
};

TEST_F(LayoutTest, EachKindIsMadeFromItsEntryWithTheThemesLook) {
    Scene::BuildScope scope;
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<RectTransform>();
    // The last argument lists the elements the builder needs. Left empty, it leaves every name
    // open to lookup, unlike the filled list at the end of the check test below.
    const Layout ui = Layout::Build(Read(kScreen), "Screen", root->transform(), {});

    EXPECT_EQ(ui.Picture("Back")->color, (Color{1, 0, 0, 128.f / 255.f}));
    EXPECT_EQ(ui.Rect("Back")->anchorMax, Vector2(1, 1));
    Text* caption = ui.Label("Caption");
    EXPECT_EQ(caption->fontSize, 60);
    EXPECT_EQ(caption->text, "Close");
    EXPECT_EQ(ui.Rect("Caption")->anchoredPosition, Vector2(10, 20));

    Button* go = ui.Button("Go");
    EXPECT_EQ(go->GetComponent<RectTransform>()->sizeDelta, Vector2(200, 80));  // the style's size
    EXPECT_EQ(go->GetComponentInChildren<Text>()->text, "Yes");
    EXPECT_EQ(go->GetComponentInChildren<Text>()->fontSize, 60);
    Toggle* again = ui.Toggle("Again");
    ASSERT_TRUE(again->graphic);
    EXPECT_EQ(again->graphic->color, ui.Picture("Back")->color);  // the style's mark
    EXPECT_EQ(ui.Picture("Face")->sprite, "Faces/1");
    EXPECT_FLOAT_EQ(ui.Gauge("Breath")->fillAmount(), 0.25f);
    EXPECT_EQ(ui.Gauge("Breath")->fillMethod, Image::FillMethod::Vertical);
    EXPECT_FALSE(ui.Object("Hidden")->activeSelf());
    // The title belongs to no element; the layout keeps it and hands it back through Settings().
    EXPECT_EQ(ui.Settings()["title"].String(), "kept for the builder");

    ScrollList* rows = ui.List("Rows");
    // Two rows of 60 with a spacing of 10 make 130. Row2 starts below Row1 and the gap, at -(60 +
    // 10) = -70, as y grows upwards.
    EXPECT_FLOAT_EQ(rows->contentHeight(), 130.f);
    EXPECT_EQ(ui.Rect("Row2")->anchoredPosition.y, -70.f);
    rows->scrollbar->SetValue(1.f);
    EXPECT_FLOAT_EQ(rows->content->anchoredPosition.y, 30.f);  // the overflow of 130 in a viewport of 100

    PageSet* book = ui.Pages("Book");
    EXPECT_TRUE(ui.Object("Page1")->activeSelf());
    EXPECT_FALSE(ui.Object("Page2")->activeSelf());
    // Going back from the first page wraps round to the last, index 2 of three pages.
    book->Previous();
    EXPECT_EQ(book->current(), 2);
    EXPECT_TRUE(ui.Object("Page3")->activeSelf());

    // C lies below A, B and two gaps: 20 + 5 + 30 + 5 = 60.
    EXPECT_EQ(ui.Rect("C")->anchoredPosition.y, -60.f);
    ui.Object("B")->SetActive(false);
    // No frame runs between the steps of this test, so the stack is told to lay itself out again
    // by hand. With B inactive both its height and its gap drop out, leaving 20 + 5 = 25 above C.
    ui.Object("Column")->GetComponent<StackLayout>()->LateUpdate();
    EXPECT_EQ(ui.Rect("C")->anchoredPosition.y, -25.f);
}

TEST_F(LayoutTest, WorldSpritesAndCollidersStandWhereTheLevelPutsThem) {
    Scene::BuildScope scope;
    const Layout world = Layout::Build(Read(kScreen), "World", nullptr, {});
    SpriteRenderer* tree = world.Sprite("Tree");
    EXPECT_EQ(tree->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(tree->transform()->localScale(), Vector3(2, 2, 1));
    EXPECT_EQ(tree->sortingOrder, 4);
    // Collider() returns a base pointer, so the cast proves that the shape key chose the right
    // class. The ASSERT ends the test before a null pointer would be used.
    auto* bell = dynamic_cast<SphereCollider*>(world.Collider("Bell"));
    ASSERT_NE(bell, nullptr);
    EXPECT_FLOAT_EQ(bell->radius(), 0.75f);
    EXPECT_TRUE(bell->isTrigger());
    auto* mat = dynamic_cast<BoxCollider2D*>(world.Collider("Mat"));
    ASSERT_NE(mat, nullptr);
    EXPECT_EQ(mat->size(), Vector2(3, 1));
}

// Each case holds one fault, and its message has to carry three things: the file, the path to the
// faulty value inside the JSON, and what was expected there. For a name used twice the path is
// that of the second element, /S/elements/1/name.
TEST_F(LayoutTest, ADamagedLayoutNamesTheFileThePlaceAndWhatWasExpected) {
    struct Case {
        const char* what;
        std::string text;
        const char* where;
        const char* expected;
    };
    // Wraps the text in a layout named S, so a single element sits at /S/elements/0. The text may
    // hold several elements separated by commas, as the case with the repeated name does.
    auto screen = [](const std::string& element) { return R"({"S": {"elements": [)" + element + "]}}"; };
    // The numeric cases cover different limits: 2147483648 is one more than a 32-bit int holds,
    // 1e308 fits a double but not a float, and 1e9 fits a float but lies outside the range allowed
    // for positions. Text that is not JSON has no inner path, so that case looks for the file name
    // again.
    const std::vector<Case> cases = {
        {"not JSON", "{", "data/ui/test.json", "not valid JSON"},
        {"unknown kind", screen(R"({"name": "X", "kind": "slider"})"), "/S/elements/0/kind", "one of box, panel"},
        {"colour not in the theme", screen(R"({"name": "X", "kind": "panel", "color": "mauve"})"),
         "/S/elements/0/color", "theme colour: one of ink, red, white (found \"mauve\")"},
        {"style not in the theme", screen(R"({"name": "X", "kind": "button", "style": "huge"})"),
         "/S/elements/0/style", "button style"},
        {"name used twice", screen(R"({"name": "X", "kind": "box"}, {"name": "X", "kind": "box"})"),
         "/S/elements/1/name", "used once"},
        {"misspelt key", screen(R"({"name": "X", "kind": "box", "positon": [0, 0]})"), "/S/elements/0/positon",
         "no such key"},
        {"size of one number", screen(R"({"name": "X", "kind": "box", "size": [3]})"), "/S/elements/0/size",
         "two numbers"},
        {"anchor far off the screen", screen(R"({"name": "X", "kind": "box", "anchor": [2147483648, 0]})"),
         "/S/elements/0/anchor/0", "a fraction from 0 to 1"},
        {"anchor past the float range", screen(R"({"name": "X", "kind": "box", "anchorMax": [0, 1e308]})"),
         "/S/elements/0/anchorMax/1", "within the range of a float"},
        {"a position a billion pixels away", screen(R"({"name": "X", "kind": "box", "position": [0, 1e9]})"),
         "/S/elements/0/position/1", "a number from -16384 to 16384"},
        {"a negative list bar", screen(R"({"name": "X", "kind": "list", "barWidth": -3})"), "/S/elements/0/barWidth",
         "a width of 0 or more"},
        {"pivot below 0", screen(R"({"name": "X", "kind": "box", "pivot": [-0.5, 0]})"), "/S/elements/0/pivot/0",
         "a fraction from 0 to 1"},
        {"unknown physics layer", screen(R"({"name": "X", "kind": "collider", "shape": "box", "size": [1, 1, 1], "layer": "Nowhere"})"),
         "/S/elements/0/layer", "physics layer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            Read(c.text);
            // ADD_FAILURE does not throw or return, so the loop goes on to the remaining cases. An
            // exception of another type is not caught here and fails the test.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("data/ui/test.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.where), std::string::npos) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
    }
}

// Layout::Check compares a list of needs with the parsed file without building objects, so a
// missing or mistyped element can be reported early. Layout::Build has to apply the same list
// before it creates its first object.
TEST_F(LayoutTest, AnElementTheBuilderNeedsIsCheckedBeforeAnythingIsMade) {
    const auto file = Read(kScreen);
    const LayoutNeed missing[] = {{"Go", ElementKind::button}, {"Quit", ElementKind::button}};
    const LayoutNeed wrongKind[] = {{"Caption", ElementKind::button}};
    // Back is a panel in the file and still meets the need for an image. Caption, a label, does
    // not meet the need for a button.
    const LayoutNeed fine[] = {{"Go", ElementKind::button}, {"Face", ElementKind::image}, {"Back", ElementKind::image}};
    try {
        Layout::Check(*file, "Screen", missing);
        ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
        // Go is present and of the right kind, so the message has to name Quit, the second need.
        EXPECT_STREQ(e.what(), "data/ui/test.json: /Screen/elements: expected an element named \"Quit\" (a button)");
    }
    try {
        Layout::Check(*file, "Screen", wrongKind);
        ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(),
                     "data/ui/test.json: /Screen/elements/0/children/0: expected a button for \"Caption\" (found a label)");
    }
    EXPECT_THROW(Layout::Check(*file, "Nowhere", fine), ContentError);
    EXPECT_NO_THROW(Layout::Check(*file, "Screen", fine));

    Scene::BuildScope scope;
    EXPECT_THROW(Layout::Build(file, "Screen", nullptr, missing), ContentError);
    // Back is the outermost element, so finding it would mean that the failed Build had started
    // making objects. This has to come before the next Build, which does create a Back.
    EXPECT_EQ(GameObject::Find("Back"), nullptr);
    // A builder finds only what it declared, so that start-up checks everything it wires.
    const Layout ui = Layout::Build(file, "Screen", nullptr, fine);
    // Caption exists in the file but not in the list of needs. That is a mistake in the calling
    // code and not in the content, hence logic_error in place of ContentError.
    EXPECT_THROW(ui.Label("Caption"), std::logic_error);
}

TEST_F(LayoutTest, PerModeValuesAreArraysOfThreeEntries) {
    const ContentFile file = ContentFile::Parse(R"({"good": [1, 2, 3], "short": [1, 2]})", "data/levels/test.json");
    EXPECT_EQ(SceneKit::PerMode(file.root()["good"], DifficultyMode::ELITE).Int(), 3);
    try {
        // Two entries do not make a per-mode value: the array is refused with its path and the
        // length it should have.
        SceneKit::PerMode(file.root()["short"], DifficultyMode::APPRENTI);
        ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), "data/levels/test.json: /short: expected an array of 3 entries, one per difficulty mode");
    }
}

}  // namespace
}  // namespace veka
