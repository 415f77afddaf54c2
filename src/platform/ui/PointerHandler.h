#pragma once
#include "platform/core/Math.h"

namespace veka {

class GameObject;

/// One touch as the interface sees it.
struct PointerEventData {
    int fingerId = 0;
    Vector2 position{0, 0};
    Vector2 pressPosition{0, 0};
    Vector2 delta{0, 0};
    /// The element hit under the touch (the topmost raycast target), or null.
    GameObject* hit = nullptr;
};

/// Receives the touches of the element it sits on (or of its children without a handler of their own).
/// Mixed into components; the event system finds it on the hit element or its nearest parent with one.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    /// Down and up on the same element.
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    /// The pressed touch moved (wherever it is now).
    virtual void OnDrag(const PointerEventData&) {}
};

}  // namespace veka
