/*
 * Turns a two-finger gesture, the mouse wheel or a key into Play and Stop of the zoom. isPositive
 * records that the view is zoomed in: PlayAction sets it, and the onStop listener added in Start
 * clears it and triggers the camera's way back.
 */
#include "powers/ZoomBow.h"

#include <cmath>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/input/GestureService.h"
#include "platform/input/ScaleGestureRecognizer.h"
#include "mission/GameplayManager.h"
#include "platform/services/Log.h"
#include "services/SoundEffects.h"

namespace veka {

ZoomBow::ZoomBow() = default;
ZoomBow::~ZoomBow() = default;

void ZoomBow::Start() {
    scaleGesture = std::make_shared<ScaleGestureRecognizer>();
    scaleGesture->thresholdUnits = 0.05f;
    Ref<ZoomBow> self(this);
    scaleGesture->stateUpdated = [self](GestureRecognizer& g) {
        if (self) self->ScaleGestureCallback(g);
    };
    GestureService::Install(Engine::Current()).AddGesture(scaleGesture);
    onStop.AddWiredListener(Ref<Object>(this), [self] {
        if (!self) return;
        if (Animator* a = self->animationCameraZoom.Get()) a->SetTrigger("Unzoom");
        self->isPositive = false;
    });
}

void ZoomBow::OnDestroy() {
    // scaleGesture is still null if Start never ran.
    if (scaleGesture)
        if (GestureService* service = GestureService::Instance()) service->RemoveGesture(scaleGesture.get());
}

void ZoomBow::ZoomIn() {
    if (!isPositive) Play();
}

void ZoomBow::ZoomOut() {
    if (isPositive && isPlaying) Stop();
}

void ZoomBow::Update() {
    SpecialPower::Update();
    // The base update runs even in pause; the wheel and key input below is held back.
    if (gameplayManager && gameplayManager->IsPaused()) return;
    const float wheel = Input::mouseScrollDelta().y;
    if (wheel > 0.f) ZoomIn();
    else if (wheel < 0.f) ZoomOut();
    if (Input::GetKeyDown(key)) {
        if (isPositive) ZoomOut();
        else ZoomIn();
    }
}

void ZoomBow::ScaleGestureCallback(GestureRecognizer& gesture) {
    auto& pinch = static_cast<ScaleGestureRecognizer&>(gesture);
    // firstExecuting allows one zoom change per gesture: it is armed when the gesture begins and
    // cleared once a change is requested, so a long spread cannot toggle repeatedly.
    if (pinch.state() == GestureRecognizerState::Began) firstExecuting = true;
    if (pinch.state() != GestureRecognizerState::Executing || !firstExecuting || pinch.scaleMultiplier() == 1.f) return;
    const auto& touches = pinch.currentTrackedTouches();
    if (touches.size() < 2) return;
    const Vector2 p0 = touches[0].position, p1 = touches[1].position;
    const float before = glm::length(touches[0].previousPosition - touches[1].previousPosition);
    // Positive when the fingers close in: 200 apart before and 180 now gives 20, a pinch, while
    // 220 now gives -20, a spread.
    const float s = before - glm::length(p0 - p1);
    Log::Trace("Slide:" + std::to_string(s));
    if (s > 0.f && isPositive) Stop();
    else if (s < 0.f && !isPositive) Play();
    else return;
    // Movement that asks for no change returns above and leaves the gesture armed.
    firstExecuting = false;
}

void ZoomBow::Reload() { SpecialPower::Reload(); }

void ZoomBow::PlayAction() {
    SpecialPower::PlayAction();
    isPositive = true;
    if (Animator* a = animationCameraZoom.Get()) a->SetTrigger("Zoom");
    SoundEffects::PlayEffect("cascade/zoom", 0.6f);
}

void ZoomBow::Stop() {
    SoundEffects::PlayEffect("cascade/zoom_out", 0.6f);
    SpecialPower::Stop();
}

}  // namespace veka
