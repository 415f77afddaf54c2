#pragma once
#include <functional>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace veka {

class PanGestureRecognizer;
class RectTransform;

/// An on-screen stick on an interface element: a touch that begins inside it deflects the stick;
/// `value` is the deflection, −1..1 per axis, inside the unit circle.
class OnScreenJoystick : public Component {
public:
    OnScreenJoystick();
    ~OnScreenJoystick() override;

    /// Called every frame while the stick is held, and once with zero when it is released.
    std::function<void(OnScreenJoystick& joystick, Vector2 amount)> JoystickExecuted;
    /// The stick re-centres where the touch begins instead of the element's centre.
    bool MoveJoystickToGestureStartLocation = false;
    /// Deflection for a full value, pixels; 0 uses half the element's smaller side.
    float maxRadius = 0.f;
    /// Moved to show the deflection (optional).
    Ref<RectTransform> knob;

    Vector2 value() const { return value_; }
    bool held() const { return held_; }
    Vector2 center() const { return center_; }
    PanGestureRecognizer& gesture() { return *pan_; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Release();
    std::shared_ptr<PanGestureRecognizer> pan_;
    Vector2 value_{0, 0};
    Vector2 center_{0, 0};
    bool held_ = false;
    bool registered_ = false;
};

}  // namespace veka
