#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/ScreenRect.h"

namespace veka {

/// The interface layout of an object, beside its `Transform`: a rectangle placed by anchors (fractions of
/// the parent's rectangle), a pivot, an anchored position and a size delta, in canvas units. The root of a
/// canvas spans the screen; canvas units are pixels divided by the canvas's scale factor.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    RectTransform() { DisableFrameHooks(); }

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    /// The rectangle in its own units, relative to the pivot (x and y are negative for a centred pivot).
    ScreenRect rect() const;
    /// The rectangle on the screen in pixels, with the scales of the object and its parents.
    ScreenRect GetScreenRect() const;
    /// The four corners on the screen: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector2 corners[4]) const;
    bool ContainsScreenPoint(Vector2 point) const { return GetScreenRect().Contains(point); }
    /// The pivot's point on the screen, pixels.
    Vector2 GetScreenPosition() const;
    /// Moves the element (its anchored position) so that its pivot lands on `point`, pixels, whatever its
    /// anchors, its parents' scales and the canvas's scale. A root canvas spans the screen and stays.
    void SetScreenPosition(Vector2 point);

    /// Sets the size along `axis` keeping the anchors (the size delta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Sets both anchor corners at once.
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }

    /// Screen rectangle of an object: its rect transform's, or its parent's when it has none (a plain
    /// transform under a canvas spans its parent). `unitScale` receives pixels per unit of its children.
    static ScreenRect ScreenRectOf(const GameObject& object, Vector2* unitScale = nullptr);

private:
    Vector2 ParentSizeUnits() const;
};

}  // namespace veka
