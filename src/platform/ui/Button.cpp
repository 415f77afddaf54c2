/*
 * Sends touch clicks and clicks from code through one interactable check before raising the event.
 */
#include "platform/ui/Button.h"

namespace veka {

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace veka
