#pragma once
#include <vector>

#include "platform/core/Component.h"

namespace veka {

class Toggle;

/// Keeps at most one of its toggles on (exactly one unless `allowSwitchOff`).
class ToggleGroup : public Component {
public:
    ToggleGroup() { DisableFrameHooks(); }

    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    /// Switches every other toggle off.
    void NotifyToggleOn(Toggle* toggle, bool notify = true);
    bool AnyTogglesOn() const;
    Toggle* GetFirstActiveToggle() const;
    /// Switches all off, even when switching off is not allowed.
    void SetAllTogglesOff(bool notify = true);
    /// The live toggles of the group.
    const std::vector<Toggle*>& toggles() const;

private:
    std::vector<Ref<Toggle>> toggles_;
    mutable std::vector<Toggle*> live_;
};

}  // namespace veka
