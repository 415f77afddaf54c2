#pragma once
#include "platform/events/Event.h"
#include "platform/ui/Selectable.h"

namespace veka {

/// A control that raises `onClick` when a touch goes down and up on it while it is interactable.
class Button : public Selectable {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEventData&) override;
    /// Clicks from code, under the same rules as a touch.
    void Press();
};

}  // namespace veka
