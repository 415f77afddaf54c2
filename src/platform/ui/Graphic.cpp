/*
 * Gives an element its root canvas, screen rectangle and drawn colour, and decides whether it
 * takes a touch, drawing on the layout and the groups above it.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace veka {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const {
    Canvas* c = GetComponentInParent<Canvas>();
    // The canvas found may be nested, so its root is looked up.
    return c ? c->rootCanvas() : nullptr;
}

ScreenRect Graphic::GetScreenRect() const { return RectTransform::ScreenRectOf(*gameObject()); }

Color Graphic::renderColor() const {
    const float group = CanvasGroup::GroupAlpha(*gameObject());
    // Alpha 0.8 with a tint of 0.5 under groups of 0.5 draws at 0.2.
    return Color{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * group};
}

bool Graphic::Raycast(Vector2 point) const {
    // The cheap flags come first, so the layout and group walks run only for possible targets.
    if (!raycastTarget || !isActiveAndEnabled()) return false;
    if (!GetScreenRect().Contains(point)) return false;
    return CanvasGroup::GroupsBlockRaycasts(*gameObject());
}

}  // namespace veka
