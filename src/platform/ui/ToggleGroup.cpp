/*
 * Switches toggles off through their own setters, so each one still applies its rule, mark and
 * event. Members are held as references that can go empty, and toggles() leaves those out.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace veka {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    for (const auto& t : toggles_)
        if (t.Get() == toggle) return;
    toggles_.push_back(Ref<Toggle>(toggle));
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Entries whose toggle is gone are swept out as well.
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

const std::vector<Toggle*>& ToggleGroup::toggles() const {
    // One buffer is refilled by each call, so a caller that may trigger another call must copy the
    // list first.
    live_.clear();
    for (const auto& t : toggles_)
        if (Toggle* p = t.Get()) live_.push_back(p);
    return live_;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    const std::vector<Toggle*> list = toggles();  // switching others off may edit the group
    for (Toggle* t : list)
        if (t != toggle && t->isOn()) {
            if (notify) t->SetIsOn(false);
            else t->SetIsOnWithoutNotify(false);
        }
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : toggles())
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool saved = allowSwitchOff;
    // Toggle::Set refuses to switch off the last one unless this is true; the saved value returns
    // after the loop.
    allowSwitchOff = true;
    const std::vector<Toggle*> list = toggles();
    for (Toggle* t : list) {
        if (notify) t->SetIsOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = saved;
}

}  // namespace veka
