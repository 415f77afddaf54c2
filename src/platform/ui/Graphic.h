#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/ScreenRect.h"

namespace veka {

class Canvas;
class RectTransform;

/// Base of every drawn interface element: a colour, a tint set by its control, and whether it takes touches.
class Graphic : public Component {
public:
    Graphic() { DisableFrameHooks(); }

    Color color = Color::White();
    /// Touches over it are caught by the interface (and, by default, kept from gestures).
    bool raycastTarget = true;
    /// Set by the control that uses this graphic (pressed, disabled…); multiplies `color`.
    Color tint = Color::White();

    RectTransform* rectTransform() const;
    /// The root canvas this element belongs to, or null.
    Canvas* canvas() const;
    ScreenRect GetScreenRect() const;
    /// The colour to draw: colour × tint, alpha × the groups' alpha.
    Color renderColor() const;
    /// Active, enabled, a raycast target, under groups that block raycasts, and containing `point`.
    bool Raycast(Vector2 point) const;
};

}  // namespace veka
