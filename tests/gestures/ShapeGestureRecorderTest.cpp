/*
 * Drives the shape recorder scene with simulated strokes and checks what it shows and stores: the
 * match label, the drawn lines, the bitmap and the growing script of row codes. The fixture loads
 * the scene and keeps a pointer to its recorder; a test then traces points through the input
 * simulator, steps frames until the queue is empty and reads the recorder's public fields. The two
 * plain tests at the end need no scene, as they call the script and row code functions directly.
 */
#include <cmath>
#include <regex>

#include "gestures/ShapeGestureRecorder.h"
#include "gestures/ShapeRecorderScene.h"
#include "kit/LayoutFile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSimulator.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/HeadlessFixture.h"

namespace veka::test {
namespace {

constexpr int kFirstScene = 7;

/// The recorder scene, with a stand-in first scene that Shift+Escape leads to.
class ShapeRecorder : public HeadlessFixture {
protected:
    // Both scenes are registered before the load, since LoadScene is given an index. The frame
    // stepped afterwards lets the scene come up before the recorder is looked up by name.
    ShapeRecorder() {
        engine->scenes().Register(kFirstScene, "First", [](Scene&) {});
        RegisterShapeRecorderScene(engine->scenes(), kFirstScene);
        engine->scenes().LoadScene(kShapeRecorderSceneIndex);
        Step();
        recorder = GameObject::Find("ShapeGestureRecorder")->GetComponent<ShapeGestureRecorder>();
    }
    // Called anew for each use, so it relies on Install handing back the simulator already on the
    // engine: the queue that Draw fills must be the one that busy() reads.
    InputSimulator& input() { return InputSimulator::Install(*engine); }
    void Trace(const std::vector<Vector2>& points) {
        // Draw queues the points and the stepped frames play them. The two frames after the queue
        // empties leave time for the lift to be handled before a test reads the result.
        input().Draw(points);
        while (input().busy()) Step();
        StepFrames(2);
    }
    // 48 steps give 49 points: the last angle is a full turn, so the stroke closes on its starting
    // point.
    static std::vector<Vector2> Circle(Vector2 c, float r) {
        std::vector<Vector2> p;
        for (int i = 0; i <= 48; ++i)
            p.emplace_back(c.x + r * std::cos(float(i) * 6.2831853f / 48.f), c.y + r * std::sin(float(i) * 6.2831853f / 48.f));
        return p;
    }
    std::string Label() const { return recorder->MatchLabel->text; }
    std::string Script() const { return recorder->ScriptText->text; }
    int Strokes() const {
        // A renderer with fewer than two points shows no line, so cleared or unused ones are not
        // counted.
        int n = 0;
        for (Transform* t : recorder->GetComponentsInChildren<Transform>())
            if (LineRenderer* l = t->GetComponent<LineRenderer>(); l && l->positionCount() > 1) ++n;
        return n;
    }
    // The expected rows come from the stored CIRCLE shape, so a traced circle must reproduce them
    // exactly. A missing entry gives an empty string, and the comparison with a written script
    // then fails.
    std::string CircleRows() const {
        const ContentNode shapes = LayoutFile::Load("ui/shapes.json")->root()["Shapes"]["shapes"];
        for (size_t i = 0; i < shapes.size(); ++i)
            if (shapes[i]["name"].String() == "CIRCLE") return shapes[i]["rows"].String();
        return "";
    }
    // Borrowed from the loaded scene. The test that leaves for the first scene does not touch it
    // after the change.
    ShapeGestureRecorder* recorder = nullptr;
};

TEST_F(ShapeRecorder, ATracedCircleIsDrawnMatchedShownAndItsRowsAddedToTheScript) {
    Trace(Circle({960, 540}, 200));
    EXPECT_TRUE(std::regex_match(Label(), std::regex(R"(Match: CIRCLE \(\d+ ms\))"))) << Label();
    EXPECT_EQ(Script(), recorder->LastImage.RowCode());
    EXPECT_EQ(Script(), CircleRows());
    EXPECT_EQ(Strokes(), 1);
    // 49 points go in, so the bound tolerates a few being dropped on the way.
    EXPECT_GT(recorder->lineSet.front().size(), 40u);
    // The picture shown is the recogniser's, pixel for pixel, without smoothing.
    const auto& sprite = recorder->Image->overrideSprite;
    ASSERT_TRUE(sprite);
    const Texture& texture = *sprite->texture();
    EXPECT_EQ(texture.filterMode, FilterMode::Point);
    for (int y = 0; y < ShapeImage::kSize; ++y)
        for (int x = 0; x < ShapeImage::kSize; ++x)
            ASSERT_EQ(texture.GetPixel(x, y).a > 0.5f, recorder->LastImage.Get(x, y)) << x << "," << y;
}

TEST_F(ShapeRecorder, AnUnknownScribbleIsNoMatchAndItsRowsGoOnTheirOwnLine) {
    Trace(Circle({960, 540}, 200));
    Trace({{500, 300}, {700, 800}, {900, 300}, {1100, 800}, {1300, 300}});
    EXPECT_TRUE(std::regex_match(Label(), std::regex(R"(No match \(\d+ ms\))"))) << Label();
    EXPECT_EQ(Script(), CircleRows() + ",\n" + recorder->LastImage.RowCode());
    // A third stroke is one too many: the drawing starts afresh.
    Trace({{400, 400}, {600, 600}});
    EXPECT_EQ(Strokes(), 0);
    // The third stroke added no rows to the script, so this removes the scribble's line and leaves
    // the circle's.
    recorder->DeleteLastScriptLine();
    EXPECT_EQ(Script(), CircleRows());
}

TEST_F(ShapeRecorder, ATapIsLoggedEscapeStartsAgainAndShiftEscapeLeavesForTheFirstScene) {
    Trace(Circle({960, 540}, 200));
    ASSERT_EQ(Strokes(), 1);
    input().Key(KeyCode::Escape, true);
    input().Key(KeyCode::Escape, false);
    StepFrames(3);
    EXPECT_EQ(Strokes(), 0);
    EXPECT_TRUE(recorder->lineSet.empty());
    EXPECT_EQ(recorder->LastImage.Count(), 0);
    EXPECT_EQ(engine->scenes().GetActiveScene()->buildIndex(), kShapeRecorderSceneIndex);
    input().Tap({300, 300});
    RunFor(0.5f);
    EXPECT_TRUE(log->Contains("Tap Gesture Ended"));
    // Shift is still down when Escape is pressed, which turns the restart tested above into
    // leaving the scene.
    input().Key(KeyCode::LeftShift, true);
    input().Key(KeyCode::Escape, true);
    input().Key(KeyCode::Escape, false);
    StepFrames(4);
    EXPECT_EQ(engine->scenes().GetActiveScene()->buildIndex(), kFirstScene);
}

TEST(ShapeScript, DeletingTheLastLineDropsItAndTheCommasLeftBehind) {
    // Trailing commas and blank lines do not count as a line: in the second case B goes although
    // two line breaks follow it. Commas left at the new end go too, so "{ A },," becomes "{ A }".
    const std::pair<const char*, const char*> cases[] = {
        {"{ A },\n{ B }", "{ A }"},       {"{ A },\n{ B },\n\n", "{ A }"}, {"{ A },\n{ B },\n{ C }", "{ A },\n{ B }"},
        {"{ A }", ""},                    {"", ""},                         {"{ A },,\n{ B }", "{ A }"}};
    for (const auto& [script, left] : cases) EXPECT_EQ(ShapeGestureRecorder::WithoutLastLine(script), left) << script;
    EXPECT_EQ(ShapeGestureRecorder::AppendScriptLine("", "{ A }"), "{ A }");
    EXPECT_EQ(ShapeGestureRecorder::AppendScriptLine("{ A }", "{ B }"), "{ A },\n{ B }");
}

TEST(ShapeScript, RowCodeReadsBackWhatTheScriptWritesAndRefusesAnythingElse) {
    ShapeImage image;
    // The two corners lie on the diagonal and would look the same with x and y swapped; (7, 3)
    // would come back as (3, 7) and reveal it.
    image.Set(0, 0);
    image.Set(15, 15);
    image.Set(7, 3);
    const auto rows = ParseRowCode(image.RowCode());
    ASSERT_TRUE(rows);
    EXPECT_EQ(ShapeImage(*rows), image);
    // The last string holds 16 full rows, so the text after its closing brace is what has to make
    // it fail.
    for (const char* bad : {"", "{ 0x0000 }", "{ 0x1, 0x2 }", "0x0000", "{ 0x00000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }",
                            "{ 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, "
                            "0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF } x"})
        EXPECT_FALSE(ParseRowCode(bad)) << bad;
}

}  // namespace
}  // namespace veka::test
