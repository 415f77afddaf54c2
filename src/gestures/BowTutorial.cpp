#include "gestures/BowTutorial.h"

#include <algorithm>

#include "platform/animation/AnimationEvents.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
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
    AnimationEvents::Register<BowTutorial>("SetHandToTarget", &BowTutorial::SetHandToTarget);
}

void BowTutorial::Start() { SetHandToTarget(); }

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
    // Real time: the demonstration belongs to the card, and the world waits behind it.
    const float dt = Time::unscaledDeltaTime;
    _currentSpeed += _currentSpeed <= maxSpeed ? acceleration * dt : -acceleration * dt;
    _currentSpeed = std::clamp(_currentSpeed, 0.f, maxSpeed);
    cursor->SetScreenPosition(p + (q - p) * dt * _currentSpeed);
}

}  // namespace veka
