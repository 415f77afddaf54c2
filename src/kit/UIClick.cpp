/*
 * Logs each press before passing it on to the down event.
 */
#include "kit/UIClick.h"

#include "platform/services/Log.h"

namespace veka {

void UIClick::OnPointerDown(const PointerEventData&) {
    Log::Info("Down");
    _eventDown.Invoke();
}

}  // namespace veka
