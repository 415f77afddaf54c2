/*
 * Holds an on/off state and keeps its mark and its group in step. Clicks and both setters end in
 * Set, which checks the group's rule, stores the value, shows the mark, has the group switch the
 * others off and raises the event last.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace veka {

Toggle::~Toggle() {
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
}

ToggleGroup* Toggle::group() const { return group_.Get(); }

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
    group_ = Ref<ToggleGroup>(group);
    if (group) {
        group->RegisterToggle(this);
        // A toggle that joins while on switches off those already there.
        if (isOn_) group->NotifyToggleOn(this, true);
    }
}

void Toggle::Start() { ShowGraphic(); }

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Set(bool value, bool notify) {
    if (ToggleGroup* g = group_.Get(); g && g->isActiveAndEnabled() && !value && isOn_ && !g->allowSwitchOff) {
        // The last toggle on in a group that needs one stays on.
        bool other = false;
        for (Toggle* t : g->toggles())
            if (t != this && t->isOn()) other = true;
        if (!other) return;
    }
    if (value == isOn_) return;
    // Stored before the group is told: when B replaces A, A's own Set(false) must find B on, or A
    // would refuse to go off.
    isOn_ = value;
    ShowGraphic();
    if (value)
        if (ToggleGroup* g = group_.Get(); g && g->isActiveAndEnabled()) g->NotifyToggleOn(this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

}  // namespace veka
