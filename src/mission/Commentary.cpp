/*
 * Places a remark on the canvas, shows it and optionally times its disappearance. Every display
 * path ends in the three-argument Display, which cancels the running timer, clamps the position,
 * sets the text and raises _onAppear. Positions come in as screen pixels and are stored in canvas
 * units, so the interface's scale factor is divided out on the way in and multiplied back by
 * CurrentPosition.
 */
#include "mission/Commentary.h"

#include <algorithm>

#include "mission/InterfaceManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/services/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace veka {

namespace {
constexpr float kSideMargin = 300.f;

std::string DecimalText(float value) {
    // Shortest decimal form, as the default number format writes it ("5", "2.5").
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", double(value));
    return buffer;
}
}  // namespace

// Both axes are divided by the scale before clamping. With a width of 1000 and s = 2 the bounds
// are 150 and 350, so x = 100 becomes 50 and is raised to 150.
Vector2 Commentary::ClampPosition(const Vector2& position, float s) {
    // A screen narrower than both margins centres the remark (clamp needs its low bound under its high one).
    const float low = kSideMargin / s, high = (float(Screen::width) - kSideMargin) / s;
    const float x = low <= high ? std::clamp(position.x / s, low, high) : float(Screen::width) / 2.f / s;
    const float y = std::clamp(position.y / s, 0.f, float(Screen::height) / s);
    return {x, y};
}

Vector2 Commentary::CurrentPosition() const {
    // Back to screen pixels, so that showing again at the current place does not move the frame.
    const InterfaceManager* root = InterfaceManager::Instance();
    const float s = root ? root->GetRealScaleFactore() : 1.f;
    return (_commentaryTransform ? _commentaryTransform->anchoredPosition : _position) * s;
}

void Commentary::Display(const std::string& text, const Vector2& position, float duringDisplay) {
    // Without this, the previous remark's countdown would end the new one early.
    StopRoutine(_disappear);
    const InterfaceManager* root = InterfaceManager::Instance();
    const float s = root ? root->GetRealScaleFactore() : 1.f;
    _position = ClampPosition(position, s);
    if (commentaryText) {
        commentaryText->gameObject()->SetActive(true);
        commentaryText->text = text;
    }
    if (_commentaryTransform) _commentaryTransform->anchoredPosition = _position;
    _onAppear.Invoke();
    if (duringDisplay > 0.f && isActiveAndAlive()) _disappear = StartRoutine(DisappearAfter(duringDisplay));
    // Listeners last for one appearance only; DisplayBonusTime relies on this for its clean-up.
    _onAppear.RemoveAllListeners();
}

void Commentary::DisplayRemark(const std::string& text, const Vector2& position, bool good) {
    if (commentaryText) commentaryText->color = good ? goodColour : badColour;
    Display(text, position);
}

void Commentary::DisplayBonusTime(const std::string& text, float value) {
    _bonusTime += value;
    if (_commentaryBonusTransform) _commentaryBonusTransform->gameObject()->SetActive(true);
    if (bonusText) bonusText->text = DecimalText(_bonusTime);
    if (commentaryText) commentaryText->color = goodColour;
    Display(text);
    // Added after Display, so this appearance does not trigger it: the next Display hides the
    // bonus and resets the sum. The Ref guards against the component being gone by then.
    _onAppear.AddListener([self = Ref<Commentary>(this)] {
        if (!self) return;
        if (self->_commentaryBonusTransform) self->_commentaryBonusTransform->gameObject()->SetActive(false);
        self->_bonusTime = 0.f;
    });
}

void Commentary::DisappearInstant() {
    StopRoutine(_disappear);
    Disappear();
}

void Commentary::Disappear() {
    Log::Trace("DISAP");
    _onDisappear.Invoke();
    _bonusTime = 0.f;
}

Routine Commentary::DisappearAfter(float seconds) {
    co_await WaitRealSeconds(seconds);
    // Cleared before Disappear, so a listener that displays a new remark does not stop this
    // still-running routine.
    _disappear = {};
    Disappear();
}

}  // namespace veka
