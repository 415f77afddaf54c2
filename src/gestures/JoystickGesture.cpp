/*
 * Feeds two sources, the on-screen joystick's callback and the arrow keys polled in Update, into
 * the one JoystickExecuted override.
 */
#include "gestures/JoystickGesture.h"

#include "platform/input/Input.h"
#include "platform/input/OnScreenJoystick.h"

namespace veka {

void JoystickGesture::Wire() {
    OnScreenJoystick* stick = JoystickScript.Get();
    // Update retries this, so a joystick assigned after Awake still gets connected, and only once.
    if (!stick || wired_) return;
    Ref<JoystickGesture> self(this);
    stick->JoystickExecuted = [self](OnScreenJoystick& s, Vector2 amount) {
        if (self) self->JoystickExecuted(&s, amount);
    };
    stick->MoveJoystickToGestureStartLocation = MoveJoystickToGestureStartLocation;
    wired_ = true;
}

void JoystickGesture::Awake() { Wire(); }

void JoystickGesture::Update() {
    Wire();
    if (!arrowKeys) return;
    Vector2 keys{0, 0};
    if (Input::GetKey(KeyCode::LeftArrow)) keys.x -= 1.f;
    if (Input::GetKey(KeyCode::RightArrow)) keys.x += 1.f;
    if (Input::GetKey(KeyCode::DownArrow)) keys.y -= 1.f;
    if (Input::GetKey(KeyCode::UpArrow)) keys.y += 1.f;
    // Opposite keys cancel to zero, which cannot be normalized; Right with Up gives about (0.71,
    // 0.71), still length 1.
    if (keys.x != 0.f || keys.y != 0.f) JoystickExecuted(nullptr, glm::normalize(keys));
}

}  // namespace veka
