#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/input/ShapeImage.h"

namespace veka {

class GestureRecognizer;
class ImageGestureRecognizer;
class Image;
class LineRenderer;
class TapGestureRecognizer;
class Text;
class Texture;

/// The maintainers' screen for recording shapes: a traced shape is drawn as lines, matched against the
/// known shapes, shown as the recogniser's 16 × 16 picture, and its rows are added to a script to paste
/// into a shape table.
class ShapeGestureRecorder : public Component {
public:
    /// Shows the recogniser's picture (point filtered).
    Ref<veka::Image> Image;
    std::shared_ptr<ImageGestureRecognizer> ImageGesture;
    /// Colour and width of the strokes' lines.
    Color LineMaterial = Color::White();
    float lineWidth = 0.05f;
    Ref<Text> MatchLabel;
    Ref<Text> ScriptText;
    ShapeImage LastImage;
    /// The known shapes and their names.
    std::vector<std::pair<ShapeImage, std::string>> RecognizableImages;
    /// Strokes kept before a new one starts the drawing afresh.
    int maximumPathCount = 1;
    /// Build index of the game's first scene (Shift+Escape).
    int firstSceneIndex = 0;
    /// Every stroke, in world points, and the one being drawn.
    std::vector<std::vector<Vector3>> lineSet;
    std::vector<Vector3>* currentPointList = nullptr;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Removes the script's last non-empty line and the commas left at its end.
    void DeleteLastScriptLine();
    /// The script with `rowCode` added on a line of its own.
    static std::string AppendScriptLine(const std::string& script, const std::string& rowCode);
    static std::string WithoutLastLine(const std::string& script);
    /// "Match: NAME (N ms)" or "No match (N ms)".
    static std::string MatchText(const std::string& name, float milliseconds);

private:
    void GestureCallback(GestureRecognizer& gesture);
    void AddTouches(GestureRecognizer& gesture);
    void UpdateImage();
    void ResetLines();
    void Reset();

    std::shared_ptr<TapGestureRecognizer> tapGesture_;
    std::shared_ptr<Texture> texture_;
    std::vector<Ref<LineRenderer>> lines_;
};

}  // namespace veka
