/*
 * Plays an aiming demonstration by advancing an animator by hand and moving a cursor over the
 * screen. Animation events start the glide, place the hand and end a play, while the glide's
 * arrival sets the trigger for the charge. After the last play LateUpdate returns early until
 * input or the closing trigger wakes it, and the count of plays starts afresh.
 */
#include "gestures/BowTutorial.h"

#include <algorithm>

#include "platform/animation/AnimationEvents.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace veka {

namespace {
constexpr float kReach = 50.f;
}

bool BowTutorial::TargetOnScreen(float& x, float& y) const {
    const Camera* c = camera ? camera.Get() : Camera::main();
    const Transform* t = targetTransform.Get();
    if (!c || !t) return false;
    const Vector3 s = c->WorldToScreenPoint(t->position());
    x = s.x;
    y = s.y;
    return true;
}

void BowTutorial::RegisterAnimationEvents() {
    AnimationEvents::Register<BowTutorial>("SimulateMovementCursor", &BowTutorial::SimulateMovementCursor);
    AnimationEvents::Register<BowTutorial>("SetHandToButton", &BowTutorial::SetHandToButton);
    // This event is bound to PlayEnded, which counts the play and calls SetHandToTarget itself
    // when another is due.
    AnimationEvents::Register<BowTutorial>("SetHandToTarget", &BowTutorial::PlayEnded);
}

void BowTutorial::Start() {
    // In manual mode the animator moves only through the Advance call in LateUpdate.
    if (Animator* a = tutorialGameplay.Get()) a->updateMode = AnimatorUpdateMode::Manual;
    SetHandToTarget();
}

void BowTutorial::PlayEnded() {
    // With `plays` at 1 the first call already rests; with 3, two calls replay and the third
    // rests.
    if (++played_ < plays) return SetHandToTarget();
    resting_ = true;
    restingPointer_ = Input::mousePosition();
}

void BowTutorial::SetHandToTarget() {
    float x = 0.f, y = 0.f;
    if (RectTransform* hand = handTransform.Get(); hand && TargetOnScreen(x, y)) hand->SetScreenPosition({x, y});
}

void BowTutorial::SimulateMovementCursor() {
    simulateCursor = true;
    if (RectTransform* cursor = cursorTransform.Get())
        cursor->SetScreenPosition({float(Screen::width / 2), float(Screen::height / 2)});
}

void BowTutorial::SetHandToButton() {
    RectTransform* hand = handTransform.Get();
    const RectTransform* button = buttonTransform.Get();
    if (hand && button) hand->SetScreenPosition(button->GetScreenPosition());
}

void BowTutorial::LateUpdate() {
    Animator* animator = tutorialGameplay.Get();
    if (resting_) {
        const bool leaving = animator && animator->GetTrigger("Disappear_Tuto");
        if (!leaving && Input::mousePosition() == restingPointer_ && Input::touchCount() == 0) return;
        resting_ = false;
        played_ = 0;
        pending_ = 0.f;
        if (!leaving) SetHandToTarget();
    }
    // Real time: the demonstration belongs to the card, and the world waits behind it.
    pending_ += Time::unscaledDeltaTime;
    // The step uses all the time gathered: at 20 steps per second, frames of 0.03 s give one step
    // of 0.06 s every second frame.
    if (pending_ < 1.f / stepsPerSecond) return;
    const float dt = pending_;
    pending_ = 0.f;
    if (animator && animator->isActiveAndEnabled()) animator->Advance(dt);
    // Tested again because the animation may have called PlayEnded during Advance.
    if (!resting_) Glide(dt);
}

void BowTutorial::Glide(float dt) {
    RectTransform* cursor = cursorTransform.Get();
    float x = 0.f, y = 0.f;
    if (!simulateCursor || !cursor || !TargetOnScreen(x, y)) return;
    const Vector2 q(x, y);
    const Vector2 p = cursor->GetScreenPosition();
    if (glm::length(q - p) <= kReach) {
        cursor->SetScreenPosition(q);
        _currentSpeed = 0.f;
        simulateCursor = false;
        SetHandToButton();
        if (Animator* a = tutorialGameplay.Get()) a->SetTrigger("Charge");
        return;
    }
    _currentSpeed += _currentSpeed <= maxSpeed ? acceleration * dt : -acceleration * dt;
    _currentSpeed = std::clamp(_currentSpeed, 0.f, maxSpeed);
    // The cap stops the cursor from passing the target: a 0.05 s step at speed 30 would otherwise
    // cover 1.5 times the gap.
    cursor->SetScreenPosition(p + (q - p) * std::min(dt * _currentSpeed, 1.f));
}

}  // namespace veka
