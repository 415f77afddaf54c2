/*
 * Turns a drag followed by the pan recognizer into a stick deflection and reports it to a
 * callback. The gesture is handed to GestureService in Start, or in a later Update if no service
 * existed then. Update polls the recognizer, and both a lifted touch and OnDisable end the hold
 * through Release.
 */
#include "platform/input/OnScreenJoystick.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/input/GestureService.h"
#include "platform/input/PanGestureRecognizer.h"
#include "platform/ui/RectTransform.h"

namespace veka {

OnScreenJoystick::OnScreenJoystick() : pan_(std::make_shared<PanGestureRecognizer>()) { pan_->thresholdUnits = 0.f; }

OnScreenJoystick::~OnScreenJoystick() {
    if (auto* s = GestureService::Instance()) s->RemoveGesture(pan_.get());
}

void OnScreenJoystick::Start() {
    pan_->view = Ref<GameObject>(gameObject());
    if (auto* s = GestureService::Instance()) {
        s->AddGesture(pan_);
        registered_ = true;
    }
}

// State is cleared before the callback runs, so a handler reading value() or held() sees the stick
// at rest.
void OnScreenJoystick::Release() {
    if (!held_) return;
    held_ = false;
    value_ = {0, 0};
    if (RectTransform* k = knob.Get()) k->anchoredPosition = {0, 0};
    if (JoystickExecuted) JoystickExecuted(*this, value_);
}

void OnScreenJoystick::OnDisable() {
    pan_->Reset();
    Release();
}

void OnScreenJoystick::Update() {
    if (!registered_)
        if (auto* s = GestureService::Instance()) {
            s->AddGesture(pan_);
            registered_ = true;
        }
    const auto st = pan_->state();
    const bool touching = pan_->trackedTouchCount() > 0 && st != GestureRecognizerState::Ended &&
                          st != GestureRecognizerState::Failed && !pan_->currentTrackedTouches().front().ending();
    if (!touching) {
        Release();
        return;
    }
    const ScreenRect r = RectTransform::ScreenRectOf(*gameObject());
    // Chosen once per hold, while the radius is worked out again every frame.
    if (!held_) center_ = MoveJoystickToGestureStartLocation ? pan_->startFocus() : r.center();
    held_ = true;
    const float radius = maxRadius > 0.f ? maxRadius : std::max(1.f, std::min(r.width, r.height) * 0.5f);
    Vector2 v = (pan_->focus() - center_) / radius;
    // With radius 60, a drag of 90 to the right gives 1.5, cut to 1, so the knob stops at 60.
    if (glm::length(v) > 1.f) v = glm::normalize(v);
    value_ = v;
    if (RectTransform* k = knob.Get()) k->anchoredPosition = v * radius;
    if (JoystickExecuted) JoystickExecuted(*this, value_);
}

}  // namespace veka
