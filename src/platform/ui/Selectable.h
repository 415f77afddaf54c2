#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerHandler.h"

namespace veka {

class Graphic;

/// Base of the touchable controls: interactable flag, and a visual transition (a tint of the target
/// graphic, or triggers on the object's animator).
class Selectable : public Component, public PointerHandler {
public:
    enum class Transition { None, ColorTint, Animation };

    Transition transition = Transition::ColorTint;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::string normalTrigger = "Normal";
    std::string pressedTrigger = "Pressed";
    std::string disabledTrigger = "Disabled";

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    /// Interactable, active and enabled, under groups that allow interaction.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    /// Shows the state again after the groups above changed whether they allow interaction.
    void RefreshTransition() { ApplyTransition(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;

protected:
    Selectable() { DisableFrameHooks(); }
    void ApplyTransition();

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace veka
