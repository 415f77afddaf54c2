/*
 * Resolves anchored layout into screen pixels and converts back. ScreenRectOf climbs to the root
 * canvas or a parentless object, then places each rectangle inside its parent's on the way down,
 * handing on the pixels per unit. Nothing is cached, so each call walks the parents again.
 * SetScreenPosition and SetSizeWithCurrentAnchors solve the same placement formulas backwards, so
 * a change to one side must be made on the other.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"

namespace veka {

ScreenRect RectTransform::ScreenRectOf(const GameObject& object, Vector2* unitScale) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    const GameObject* parent = object.parentObject();
    // A root canvas spans the screen whatever its own anchors and scale say, which ends the climb
    // and starts the units at its scale factor.
    if (canvas && canvas->isRootCanvas()) {
        const float f = canvas->scaleFactor();
        if (unitScale) *unitScale = Vector2(f, f);
        return ScreenRect{0, 0, float(Screen::width), float(Screen::height)};
    }
    if (!parent) {
        // Outside any canvas: the object's units are pixels and its parent rectangle is the screen.
        if (unitScale) *unitScale = Vector2(1, 1);
        if (const auto* rt = object.GetComponent<RectTransform>()) {
            const ScreenRect screen{0, 0, float(Screen::width), float(Screen::height)};
            const Vector2 amin = screen.min() + screen.size() * rt->anchorMin;
            const Vector2 amax = screen.min() + screen.size() * rt->anchorMax;
            const Vector2 size = amax - amin + rt->sizeDelta;
            const Vector2 pivotPoint = amin + (amax - amin) * rt->pivot + rt->anchoredPosition;
            const Vector2 ls(object.transform()->localScale());
            return ScreenRect{pivotPoint.x - size.x * ls.x * rt->pivot.x, pivotPoint.y - size.y * ls.y * rt->pivot.y,
                              size.x * ls.x, size.y * ls.y};
        }
        return ScreenRect{0, 0, float(Screen::width), float(Screen::height)};
    }
    Vector2 unit(1, 1);
    const ScreenRect p = ScreenRectOf(*parent, &unit);
    const auto* rt = object.GetComponent<RectTransform>();
    // Passes the parent's rectangle and units straight through; the object's local scale plays no
    // part.
    if (!rt) {
        if (unitScale) *unitScale = unit;
        return p;
    }
    const Vector2 amin = p.min() + p.size() * rt->anchorMin;
    const Vector2 amax = p.min() + p.size() * rt->anchorMax;
    // Anchors are fractions of a parent already in pixels, so only the anchored position and size
    // delta need `unit`. With a parent 800 wide from x 0, unit 2, centred anchors and an anchored
    // x of 10, the pivot lands at 400 + 20 = 420.
    const Vector2 pivotPoint = amin + (amax - amin) * rt->pivot + rt->anchoredPosition * unit;
    const Vector2 ls(object.transform()->localScale());
    // Scaling follows the placing of the pivot, so the element grows around it. Continuing with a
    // size delta of 100 and a centred pivot, the width is 200 from x 320; a local scale of 2 makes
    // it 400 from x 220.
    const Vector2 size = (amax - amin + rt->sizeDelta * unit) * ls;
    if (unitScale) *unitScale = unit * ls;
    return ScreenRect{pivotPoint.x - size.x * rt->pivot.x, pivotPoint.y - size.y * rt->pivot.y, size.x, size.y};
}

Vector2 RectTransform::ParentSizeUnits() const {
    const GameObject* parent = gameObject()->parentObject();
    if (!parent || (gameObject()->GetComponent<Canvas>() && gameObject()->GetComponent<Canvas>()->isRootCanvas()))
        return Vector2(float(Screen::width), float(Screen::height));
    Vector2 unit(1, 1);
    const ScreenRect p = ScreenRectOf(*parent, &unit);
    // Turns the parent's pixels back into units. An axis scaled to zero reports size 0 instead of
    // dividing by zero.
    return Vector2(unit.x != 0 ? p.width / unit.x : 0.f, unit.y != 0 ? p.height / unit.y : 0.f);
}

ScreenRect RectTransform::rect() const {
    const Canvas* canvas = gameObject()->GetComponent<Canvas>();
    if (canvas && canvas->isRootCanvas()) {
        const float f = canvas->scaleFactor();
        // A screen 1920 wide at factor 2 is 960 units, so x is -480 for a centred pivot.
        const Vector2 size(float(Screen::width) / f, float(Screen::height) / f);
        return ScreenRect{-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
    }
    // The object's own scale is left out because the result is in its own units. A parent of 400
    // units with anchors 0.25 to 0.75 and a size delta of -20 gives 200 - 20 = 180.
    const Vector2 size = ParentSizeUnits() * (anchorMax - anchorMin) + sizeDelta;
    return ScreenRect{-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

ScreenRect RectTransform::GetScreenRect() const { return ScreenRectOf(*gameObject()); }

void RectTransform::GetWorldCorners(Vector2 corners[4]) const {
    const ScreenRect r = GetScreenRect();
    corners[0] = {r.x, r.y};
    corners[1] = {r.x, r.y + r.height};
    corners[2] = {r.x + r.width, r.y + r.height};
    corners[3] = {r.x + r.width, r.y};
}

Vector2 RectTransform::GetScreenPosition() const {
    const ScreenRect r = GetScreenRect();
    // The rectangle starts at the pivot's point less size times pivot, so adding that back
    // recovers the point.
    return r.min() + r.size() * pivot;
}

void RectTransform::SetScreenPosition(Vector2 point) {
    const GameObject* self = gameObject();
    if (const Canvas* c = self->GetComponent<Canvas>(); c && c->isRootCanvas()) return;
    Vector2 unit(1, 1);
    // Without a parent these values stay, matching the parentless case of ScreenRectOf.
    ScreenRect parent{0, 0, float(Screen::width), float(Screen::height)};
    if (const GameObject* up = self->parentObject()) parent = ScreenRectOf(*up, &unit);
    const Vector2 amin = parent.min() + parent.size() * anchorMin;
    const Vector2 amax = parent.min() + parent.size() * anchorMax;
    // The distance in pixels from the anchored origin to the target. For a parent 800 wide from x
    // 0, unit 2 and centred anchors, point 420 leaves 20, stored as 10 units.
    const Vector2 offset = point - (amin + (amax - amin) * pivot);
    // A parent scaled to nothing leaves that axis where it was.
    for (int i = 0; i < 2; ++i)
        if (unit[i] != 0.f) anchoredPosition[i] = offset[i] / unit[i];
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Vector2 parent = ParentSizeUnits();
    const int i = axis == Axis::Horizontal ? 0 : 1;
    // Solves the size formula of `rect` for the size delta: 180 wanted, with anchors spanning 200
    // units, stores -20.
    sizeDelta[i] = size - parent[i] * (anchorMax[i] - anchorMin[i]);
}

}  // namespace veka
