#pragma once
#include "platform/core/Component.h"
#include "platform/events/Event.h"

namespace veka {

/// Splits one boolean into two events, straight or inverted (for wiring one switch to objects and
/// components).
class ActiveAndEnable : public Component {
public:
    Event<bool> Active;
    Event<bool> Enable;

    ActiveAndEnable() { DisableFrameHooks(); }

    void SetActive(bool value) { Active.Invoke(value); }
    void SetEnable(bool value) { Enable.Invoke(value); }
    void SetInvActive(bool value) { Active.Invoke(!value); }
    void SetInvEnable(bool value) { Enable.Invoke(!value); }
};

}  // namespace veka
