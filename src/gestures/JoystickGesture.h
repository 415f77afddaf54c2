#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace veka {

class OnScreenJoystick;

/// Moves something on the screen with the on-screen joystick, or with the arrow keys at full deflection.
class JoystickGesture : public Component {
public:
    Ref<OnScreenJoystick> JoystickScript;
    /// Pixels per second at full deflection.
    float Speed = 250.f;
    /// The joystick re-centres where the touch begins.
    bool MoveJoystickToGestureStartLocation = false;
    /// The arrow keys deflect the joystick.
    bool arrowKeys = true;

    void Awake() override;
    void Update() override;
    /// The joystick's deflection, called every frame it is held.
    virtual void JoystickExecuted(OnScreenJoystick* script, Vector2 amount) = 0;

private:
    bool wired_ = false;
    void Wire();
};

}  // namespace veka
