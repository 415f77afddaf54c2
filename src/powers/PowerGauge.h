#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/input/Input.h"

namespace veka {

class Button;
class Image;
class SpecialPower;

/// A power's gauge and button: the fill shows the charge and the play, the button (or its key) triggers
/// the power once it is ready.
class PowerGauge : public Component {
public:
    Ref<SpecialPower> power;
    Ref<Image> fill;
    Ref<Button> button;
    /// Triggers the power as the button does; `None` for no key.
    KeyCode key = KeyCode::None;

    void Start() override;
    void Update() override;

private:
    void Show(float value);
    void SetReady(bool value);
    ScopedConnection reload_, reloading_, active_, play_, playing_, stop_, click_;
};

}  // namespace veka
