#pragma once
#include "platform/core/Component.h"
#include "platform/events/Event.h"
#include "platform/ui/PointerHandler.h"

namespace veka {

/// Relays the pointer going down, up, in and out of its element as events (a click raises nothing).
class UIClick : public Component, public PointerHandler {
public:
    Event<> _eventDown;
    Event<> _eventUp;
    Event<> _eventPointerEnter;
    Event<> _eventPointerExit;

    UIClick() { DisableFrameHooks(); }

    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override { _eventUp.Invoke(); }
    void OnPointerEnter(const PointerEventData&) override { _eventPointerEnter.Invoke(); }
    void OnPointerExit(const PointerEventData&) override { _eventPointerExit.Invoke(); }
};

}  // namespace veka
