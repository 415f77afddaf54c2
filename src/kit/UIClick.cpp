/*
 * Logs the press, then passes it on through `_eventDown`.
 */
#include "kit/UIClick.h"

#include "platform/services/Log.h"

namespace veka {

void UIClick::OnPointerDown(const PointerEventData&) {
    Log::Trace("Down");
    _eventDown.Invoke();
}

}  // namespace veka
