/*
 * Turns a clamped, optionally stepped value and a handle size into anchors for the handle, and a
 * touch on the bar back into a value. The value changes only in Set, which moves the handle before
 * it notifies listeners. Presses and drags reach it through SetFromScreen, the inverse of
 * UpdateHandle.
 */
#include "platform/ui/Scrollbar.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace veka {

void Scrollbar::Start() { UpdateHandle(); }

void Scrollbar::SetSize(float s) {
    size_ = math::Clamp01(std::isnan(s) ? 0.f : s);
    UpdateHandle();
}

void Scrollbar::SetNumberOfSteps(int steps) {
    numberOfSteps_ = steps < 0 ? 0 : steps;
    Set(value_, true);
}

void Scrollbar::Set(float v, bool notify) {
    if (std::isnan(v)) v = 0.f;
    v = math::Clamp01(v);
    // With 5 steps, 0.3 becomes round(1.2) / 4 = 0.25; a count of 1 would divide by zero, so it
    // stays continuous like 0.
    if (numberOfSteps_ > 1) v = std::round(v * float(numberOfSteps_ - 1)) / float(numberOfSteps_ - 1);
    if (v == value_) return;
    value_ = v;
    UpdateHandle();
    if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::UpdateHandle() {
    RectTransform* h = handleRect.Get();
    if (!h) return;
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    // The low edge moves over the length the handle leaves free: value 0.25 and size 0.2 give 0.2,
    // or 0.6 when reversed.
    float lo = value_ * (1.f - size_);
    if (reversed) lo = 1.f - lo - size_;
    h->anchorMin[axis] = lo;
    h->anchorMax[axis] = lo + size_;
    h->anchorMin[1 - axis] = 0.f;
    h->anchorMax[1 - axis] = 1.f;
}

void Scrollbar::SetFromScreen(Vector2 point) {
    const auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const ScreenRect r = rt->GetScreenRect();
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const float length = horizontal ? r.width : r.height;
    const float free = length * (1.f - size_);
    if (free <= 0.f) return;
    const float at = horizontal ? point.x - r.x : point.y - r.y;
    // Centres the handle on the touch: 100 pixels along a 200-pixel bar with size 0.2 gives (100 -
    // 20) / 160 = 0.5. Touches near the ends fall outside 0..1 and Set clamps them.
    float v = (at - length * size_ * 0.5f) / free;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) v = 1.f - v;
    SetValue(v);
}

void Scrollbar::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromScreen(e.position);
}

void Scrollbar::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromScreen(e.position);
}

}  // namespace veka
