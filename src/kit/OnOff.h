#pragma once
#include "platform/core/Component.h"
#include "platform/events/Event.h"

namespace veka {

/// Splits a yes/no value into two events.
class OnOff : public Component {
public:
    Event<> isOn;
    Event<> isOff;

    OnOff() { DisableFrameHooks(); }

    void SwitchValue(bool value) { value ? isOn.Invoke() : isOff.Invoke(); }
};

}  // namespace veka
