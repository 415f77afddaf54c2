#pragma once
#include "platform/events/Event.h"
#include "platform/ui/Selectable.h"

namespace veka {

class Graphic;
class ToggleGroup;

/// An on/off control; a click flips it. In a group, switching one on switches the others off.
class Toggle : public Selectable {
public:
    ~Toggle() override;

    Event<bool> onValueChanged;
    /// Shown while on (the check mark).
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData&) override;
    void Start() override;
    void OnEnable() override;

private:
    void Set(bool value, bool notify);
    void ShowGraphic();
    bool isOn_ = true;
    Ref<ToggleGroup> group_;
};

}  // namespace veka
