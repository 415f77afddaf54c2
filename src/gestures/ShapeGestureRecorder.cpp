/*
 * Collects strokes as world points, draws them, and turns the finished drawing into a picture, a
 * match text and a script row. The image recogniser registered in Start drives everything through
 * GestureCallback, and UpdateImage copies its result into the texture, `LastImage` and the label.
 * `lineSet`, `lines_` and `currentPointList` describe the same strokes, so they grow together when
 * a stroke begins and are emptied together in ResetLines.
 */
#include "gestures/ShapeGestureRecorder.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/GestureService.h"
#include "platform/input/ImageGestureRecognizer.h"
#include "platform/input/Input.h"
#include "platform/input/TapGestureRecognizer.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/services/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace veka {

namespace {
// Strokes are drawn this far in front of the camera.
constexpr float kDrawDistance = 10.f;
}  // namespace

// The comma is written together with the following row, so adding "B" to "A" gives "A,\nB" and an
// empty script gets no leading comma.
std::string ShapeGestureRecorder::AppendScriptLine(const std::string& script, const std::string& rowCode) {
    return script.empty() ? rowCode : script + ",\n" + rowCode;
}

// Trailing blanks go first, so that the last line break found is the one before the last non-empty
// line. "A,\nB\n" becomes "A,\nB", then "A,", and finally "A", ready for AppendScriptLine. A
// script of one line becomes empty.
std::string ShapeGestureRecorder::WithoutLastLine(const std::string& script) {
    std::string text = script;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    const size_t lineStart = text.find_last_of('\n');
    text.erase(lineStart == std::string::npos ? 0 : lineStart);
    while (!text.empty() && (text.back() == ',' || text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

// The time is rounded to the nearest whole number, so 2.5 is shown as 3 ms.
std::string ShapeGestureRecorder::MatchText(const std::string& name, float milliseconds) {
    return (name.empty() ? std::string("No match") : "Match: " + name) + " (" +
           std::to_string(std::lround(milliseconds)) + " ms)";
}

void ShapeGestureRecorder::Start() {
    texture_ = std::make_shared<Texture>(ShapeImage::kSize, ShapeImage::kSize);
    texture_->filterMode = FilterMode::Point;
    texture_->wrapMode = TextureWrapMode::Clamp;
    texture_->SetName("ShapeGesture");
    if (veka::Image* image = Image.Get()) image->overrideSprite = Sprite::Create(texture_);

    GestureService& service = GestureService::Install(Engine::Current());
    // The callback holds a Ref and tests it before use, so a state change that arrives after the
    // recorder is gone does nothing.
    Ref<ShapeGestureRecorder> self(this);
    tapGesture_ = std::make_shared<TapGestureRecognizer>();
    tapGesture_->stateUpdated = [](GestureRecognizer& g) {
        if (g.state() == GestureRecognizerState::Ended) Log::Info("Tap Gesture Ended");
    };
    service.AddGesture(tapGesture_);

    ImageGesture = std::make_shared<ImageGestureRecognizer>();
    ImageGesture->maximumPathCount = maximumPathCount;
    for (const auto& [shape, name] : RecognizableImages) ImageGesture->AddImageTemplate(name, shape);
    ImageGesture->stateUpdated = [self](GestureRecognizer& g) {
        if (self) self->GestureCallback(g);
    };
    service.AddGesture(ImageGesture);
    UpdateImage();
}

void ShapeGestureRecorder::OnDestroy() {
    GestureService* service = GestureService::Instance();
    if (!service) return;
    if (tapGesture_) service->RemoveGesture(tapGesture_.get());
    if (ImageGesture) service->RemoveGesture(ImageGesture.get());
}

void ShapeGestureRecorder::AddTouches(GestureRecognizer& gesture) {
    // Null before the first stroke and after ResetLines; touches reported then are dropped until
    // the next Began opens a list.
    if (!currentPointList) return;
    const Camera* camera = Camera::main();
    if (!camera) return;
    for (const GestureTouch& touch : gesture.currentTrackedTouches()) {
        const Vector3 p = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, kDrawDistance});
        currentPointList->push_back(p);
    }
    // The line gets the stroke's whole point list each time, not just the new points.
    if (!lines_.empty())
        if (LineRenderer* line = lines_.back().Get()) line->SetPositions(*currentPointList);
}

void ShapeGestureRecorder::GestureCallback(GestureRecognizer& gesture) {
    switch (gesture.state()) {
        case GestureRecognizerState::Began: {
            lineSet.emplace_back();
            // Adding a stroke can move the vector's elements, so the pointer is taken again after
            // each growth. Growing `lineSet` anywhere else would leave it dangling.
            currentPointList = &lineSet.back();
            GameObject* go = GameObject::Create("Stroke" + std::to_string(lineSet.size()), transform());
            auto* line = go->AddComponent<LineRenderer>();
            line->startWidth = line->endWidth = lineWidth;
            line->SetColors(LineMaterial, LineMaterial);
            lines_.emplace_back(line);
            AddTouches(gesture);
            break;
        }
        case GestureRecognizerState::Executing: AddTouches(gesture); break;
        case GestureRecognizerState::Ended:
            AddTouches(gesture);
            // Must come before the script line is added, because the row code is read from the
            // `LastImage` refreshed here.
            UpdateImage();
            if (Text* script = ScriptText.Get()) script->text = AppendScriptLine(script->text, LastImage.RowCode());
            break;
        case GestureRecognizerState::Failed:
            // After any other failure the drawn strokes stay on screen. With too many paths they
            // are cleared, while the picture and label keep their last content.
            if (ImageGesture && ImageGesture->tooManyPaths()) ResetLines();
            break;
        default: break;
    }
}

void ShapeGestureRecorder::UpdateImage() {
    // Without a recogniser the last picture is redrawn from `LastImage` and the label is emptied.
    const ShapeImage& shape = ImageGesture ? ImageGesture->image() : LastImage;
    if (texture_) {
        // Unset cells get alpha 0, so only the traced cells are opaque.
        for (int y = 0; y < ShapeImage::kSize; ++y)
            for (int x = 0; x < ShapeImage::kSize; ++x)
                texture_->SetPixel(x, y, shape.Get(x, y) ? Color::White() : Color{1.f, 1.f, 1.f, 0.f});
        texture_->Apply();
    }
    LastImage = shape;
    if (Text* label = MatchLabel.Get())
        label->text = ImageGesture ? MatchText(ImageGesture->matchedName(), ImageGesture->matchMilliseconds()) : "";
}

void ShapeGestureRecorder::DeleteLastScriptLine() {
    if (Text* script = ScriptText.Get()) script->text = WithoutLastLine(script->text);
}

void ShapeGestureRecorder::ResetLines() {
    // Each line sits on a game object made for its stroke, so the whole object is destroyed; a Ref
    // whose line is already gone is skipped.
    for (const Ref<LineRenderer>& line : lines_)
        if (line) Destroy(line->gameObject());
    lines_.clear();
    lineSet.clear();
    // It pointed into `lineSet`, whose elements no longer exist.
    currentPointList = nullptr;
}

// The recogniser is reset first, because UpdateImage takes the picture and the match text from it.
// The script is left as it is.
void ShapeGestureRecorder::Reset() {
    if (ImageGesture) ImageGesture->Reset();
    ResetLines();
    UpdateImage();
}

void ShapeGestureRecorder::Update() {
    if (Input::GetKeyDown(KeyCode::Backspace)) DeleteLastScriptLine();
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    if (Input::GetKey(KeyCode::LeftShift)) Engine::Current().scenes().LoadScene(firstSceneIndex);
    else Reset();
}

}  // namespace veka
