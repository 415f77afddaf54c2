/*
 * Turns a drag or a key into a bow draw. SetFill keeps fill_ between 0 and 1 and mirrors it to the
 * gauge and the reach mark, and Release throws with twice that value. Start picks the mode:
 * normally letting go throws, while in hold-free mode one press begins a draw that fills by itself
 * and the next press throws. The pan recogniser is registered at Start and removed in the
 * destructor.
 */
#include "gestures/BowDraw.h"

#include <algorithm>

#include "common/AccessibilitySettings.h"
#include "gestures/BowJoystickGesture.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/GestureService.h"
#include "platform/input/PanGestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/SoundEffects.h"

namespace veka {

BowDraw::BowDraw() : pan_(std::make_shared<PanGestureRecognizer>()) { pan_->thresholdUnits = 0.f; }

BowDraw::~BowDraw() {
    if (auto* s = GestureService::Instance()) s->RemoveGesture(pan_.get());
}

void BowDraw::Start() {
    holdFree = AccessibilitySettings::holdFreeBow();
    if (RectTransform* mark = reach.Get()) mark->gameObject()->SetActive(false);
    pan_->view = Ref<GameObject>(gameObject());
    GestureService::Install(Engine::Current()).AddGesture(pan_);
}

void BowDraw::SetFill(float value) {
    fill_ = std::clamp(value, 0.f, 1.f);
    if (Image* gauge = Filled.Get()) gauge->SetFillAmount(fill_);
    if (RectTransform* mark = reach.Get()) {
        const BowJoystickGesture* b = bow.Get();
        const bool shown = fill_ > 0.f && b;
        if (mark->gameObject()->activeSelf() != shown) mark->gameObject()->SetActive(shown);
        // Uses the same doubling as Release, so the mark shows the reach of a throw made now.
        if (shown) mark->SetScreenPosition(b->ReachOnScreen(2.f * fill_));
    }
}

void BowDraw::Release() {
    // Read before SetFill clears fill_; a fill of 0.75 throws with power 1.5.
    const float power = 2.f * fill_;
    drawing_ = byKey_ = false;
    SetFill(0.f);
    if (BowJoystickGesture* b = bow.Get()) b->ThrowProjectile(power);
}

// Abandons a draw without throwing, and clears the touch state so that it does not carry over to
// the next enable.
void BowDraw::OnDisable() {
    pan_->Reset();
    drawing_ = byKey_ = wasTouching_ = false;
    SetFill(0.f);
}

// A finger whose touch is ending no longer counts, even while the recogniser still tracks it.
bool BowDraw::Touching() const {
    const auto st = pan_->state();
    return pan_->trackedTouchCount() > 0 && st != GestureRecognizerState::Ended && st != GestureRecognizerState::Failed &&
           !pan_->currentTrackedTouches().front().ending();
}

void BowDraw::HoldFreeUpdate() {
    const bool touching = Touching();
    // Only the frame in which the finger lands counts as a press; a resting finger would otherwise
    // begin and release draws on alternate frames.
    const bool pressed = (touching && !wasTouching_) || Input::GetKeyDown(key);
    wasTouching_ = touching;
    if (pressed && drawing_) return Release();
    if (pressed) {
        SoundEffects::PlayEffect(drawSound, drawVolume);
        drawing_ = true;
        SetFill(0.f);
        return;
    }
    // Fills on real time, so slowed game time does not slow the draw; SetFill stops it at 1.
    if (drawing_) SetFill(fill_ + keyFillPerSecond * Time::unscaledDeltaTime);
}

void BowDraw::Update() {
    // While the clock is stopped the draw stays as it is, and presses and releases are not acted
    // on.
    if (Time::timeScale == 0.f) return;
    if (holdFree) return HoldFreeUpdate();
    const bool touching = Touching();
    // A draw begun with the key ignores touches until the key is let go.
    if (!byKey_ && touching) {
        if (!drawing_) SoundEffects::PlayEffect(drawSound, drawVolume);
        drawing_ = true;
        // Fill follows the straight distance from where the touch began, in any direction, so
        // sliding back lowers it. With drawPixels at 200, a drag of 100 gives 0.5; the max keeps
        // the divisor at 1 or more.
        SetFill(glm::length(pan_->focus() - pan_->startFocus()) / std::max(1.f, drawPixels));
        return;
    }
    // Drawn by touch and the finger is gone, so this is the moment of the throw.
    if (!byKey_ && drawing_) {
        Release();
        return;
    }
    if (Input::GetKeyDown(key) && !drawing_) {
        SoundEffects::PlayEffect(drawSound, drawVolume);
        drawing_ = byKey_ = true;
        SetFill(0.f);
    }
    // Also reached in the frame of the key press, so filling begins at once.
    if (byKey_) {
        if (Input::GetKey(key)) SetFill(fill_ + keyFillPerSecond * Time::unscaledDeltaTime);
        else Release();
    }
}

}  // namespace veka
