/*
 * Keeps one toggle chosen by switching the others silently and recording the chosen index. A
 * user's change arrives through the listeners of BindToggles in SelectToggle, while code calls
 * SelectToggleWithClick; both end in Choose, which raises the events.
 */
#include "kit/ToggleGroupCustom.h"

#include "platform/ui/Toggle.h"

namespace veka {

Toggle* ToggleGroupCustom::At(int id) const {
    return id >= 0 && id < int(_toggles.size()) ? _toggles[size_t(id)].Get() : nullptr;
}

void ToggleGroupCustom::BindToggles() {
    Ref<ToggleGroupCustom> self(this);
    for (size_t i = 0; i < _toggles.size(); ++i)
        if (Toggle* t = _toggles[i].Get())
            t->onValueChanged.AddWiredListener(Ref<Object>(this), [self, i](bool) {
                if (self) self->SelectToggle(int(i));
            });
}

// The index is stored before the events, so listeners that read it see the new choice.
void ToggleGroupCustom::Choose(int id) {
    _currentIdToggle = id;
    if (id < int(_eventsOnClick.size())) _eventsOnClick[size_t(id)].Invoke();
    _eventsCommon.Invoke();
}

void ToggleGroupCustom::SelectToggle(int id) {
    Toggle* toggle = At(id);
    if (!toggle) return;
    // The current toggle was pressed off: it is put back on and no event is raised.
    if (id == _currentIdToggle) {
        toggle->SetIsOnWithoutNotify(true);
        return;
    }
    if (!toggle->isOn()) return;
    // Silently: its change would come back here while it is still the current one.
    if (Toggle* previous = At(_currentIdToggle)) previous->SetIsOnWithoutNotify(false);
    Choose(id);
}

// Unlike SelectToggle, choosing the current toggle again raises its events again.
void ToggleGroupCustom::SelectToggleWithClick(int id) {
    Toggle* toggle = At(id);
    if (!toggle) return;
    if (id != _currentIdToggle)
        if (Toggle* previous = At(_currentIdToggle)) previous->SetIsOnWithoutNotify(false);
    toggle->SetIsOnWithoutNotify(true);
    Choose(id);
}

}  // namespace veka
