/*
 * Builds the shape recorder's scene from its layout file and reads the table of known shapes.
 * Registration only stores a builder; when the scene is built, the camera, canvas and recorder are
 * created and the named interface elements are wired to the recorder. The check and the build
 * share `kNeeds` and ReadShapes, so both demand the same elements and the same row format, which
 * ParseRowCode enforces.
 */
#include "gestures/ShapeRecorderScene.h"

#include <cctype>

#include "gestures/ShapeGestureRecorder.h"
#include "kit/Layout.h"
#include "kit/LayoutFile.h"
#include "kit/SceneKit.h"
#include "kit/Theme.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace veka {

namespace {

constexpr const char* kFile = "ui/shapes.json";
constexpr const char* kSection = "Shapes";
// BuildShapeRecorderScene looks these elements up by the same names, so a rename has to be made
// there and in the layout file too.
constexpr LayoutNeed kNeeds[] = {{"ShapeImage", ElementKind::image},
                                 {"MatchLabel", ElementKind::label},
                                 {"ScriptText", ElementKind::label},
                                 {"DeleteLine", ElementKind::button}};

std::vector<std::pair<ShapeImage, std::string>> ReadShapes(const ContentNode& table) {
    std::vector<std::pair<ShapeImage, std::string>> shapes;
    for (size_t i = 0; i < table.size(); ++i) {
        const ContentNode shape = table[i];
        const auto rows = ParseRowCode(shape["rows"].String());
        // Has to leave the function by throwing, since the next line dereferences `rows`.
        if (!rows) shape["rows"].Fail("sixteen rows written \"{ 0x0000, … }\"");
        shapes.emplace_back(ShapeImage(*rows), shape["name"].String());
    }
    return shapes;
}

}  // namespace

// Plain spaces are allowed around the braces, numbers and commas, but tabs, line breaks and an
// upper-case "0X" are refused. So is a comma after the closing brace, which means a row copied
// from the middle of a script must lose its separator first.
std::optional<std::array<uint16_t, 16>> ParseRowCode(const std::string& code) {
    std::array<uint16_t, 16> rows{};
    size_t at = code.find_first_not_of(' ');
    if (at == std::string::npos || code[at] != '{') return std::nullopt;
    ++at;
    for (size_t i = 0; i < rows.size(); ++i) {
        while (at < code.size() && code[at] == ' ') ++at;
        // `at` may equal the text's length here; compare then sees an empty piece, which differs
        // from "0x", and the parse fails.
        if (code.compare(at, 2, "0x") != 0) return std::nullopt;
        at += 2;
        unsigned value = 0;
        size_t digits = 0;
        // Reads up to five digits, so that a fifth is noticed and refused below instead of being
        // cut off. For "0x7E0" the value goes 7, 126, 2016.
        for (; at < code.size() && std::isxdigit(static_cast<unsigned char>(code[at])) && digits < 5; ++at, ++digits)
            value = value * 16 + unsigned(std::isdigit(static_cast<unsigned char>(code[at]))
                                              ? code[at] - '0'
                                              : std::tolower(static_cast<unsigned char>(code[at])) - 'a' + 10);
        if (digits == 0 || digits > 4) return std::nullopt;
        rows[i] = uint16_t(value);
        while (at < code.size() && code[at] == ' ') ++at;
        // The first fifteen rows need a comma after them and the sixteenth the brace, so a list
        // that is too short or too long fails.
        const char expected = i + 1 < rows.size() ? ',' : '}';
        if (at >= code.size() || code[at] != expected) return std::nullopt;
        ++at;
    }
    return code.find_first_not_of(' ', at) == std::string::npos ? std::optional(rows) : std::nullopt;
}

void CheckShapeRecorderLayout() {
    Layout::Check(kFile, kSection, kNeeds);
    const auto file = LayoutFile::Load(kFile);
    const ContentNode settings = file->root()[kSection];
    // The results are dropped; the calls are made for the errors they raise on bad content.
    ReadShapes(settings["shapes"]);
    Theme::Current().Colour(settings["lineColor"]);
}

void BuildShapeRecorderScene(Scene& scene, int firstSceneIndex) {
    const auto file = LayoutFile::Load(kFile);
    const ContentNode settings = file->root()[kSection];

    // The recorder projects its touches through Camera::main(), so without a main camera no points
    // would be collected.
    GameObject* cameraObject = scene.CreateGameObject("MainCamera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = settings["orthographicSize"].Float();
    camera->backgroundColor = Theme::Current().Colour(settings["background"]);

    Canvas* canvas = SceneKit::MakeCanvas("Interface");
    const Layout ui = Layout::Build(file, kSection, canvas->transform(), kNeeds);

    auto* recorder = scene.CreateGameObject("ShapeGestureRecorder")->AddComponent<ShapeGestureRecorder>();
    recorder->Image = Ref<Image>(ui.Picture("ShapeImage"));
    recorder->MatchLabel = Ref<Text>(ui.Label("MatchLabel"));
    recorder->ScriptText = Ref<Text>(ui.Label("ScriptText"));
    recorder->LineMaterial = Theme::Current().Colour(settings["lineColor"]);
    recorder->lineWidth = settings["lineWidth"].Float();
    // The recorder's Start hands this limit and the shapes to the recogniser, so both must be set
    // before it runs.
    recorder->maximumPathCount = settings["maximumPathCount"].Int(1, 16);
    recorder->RecognizableImages = ReadShapes(settings["shapes"]);
    recorder->firstSceneIndex = firstSceneIndex;
    Ref<ShapeGestureRecorder> ref(recorder);
    ui.Button("DeleteLine")->onClick.AddWiredListener(Ref<Object>(recorder), [ref] {
        if (ref) ref->DeleteLastScriptLine();
    });
}

void RegisterShapeRecorderScene(SceneManager& scenes, int firstSceneIndex) {
    // The index is captured by value because the builder runs after this function has returned.
    scenes.Register(kShapeRecorderSceneIndex, kShapeRecorderSceneName,
                    [firstSceneIndex](Scene& scene) { BuildShapeRecorderScene(scene, firstSceneIndex); });
}

}  // namespace veka
