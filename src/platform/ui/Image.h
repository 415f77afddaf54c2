#pragma once
#include <memory>
#include <string>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace veka {

/// A picture of the interface, optionally filled in part (gauges, timers).
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    /// Origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom, 1 right/left, 2 top, 3 left.
    enum Origin { kOriginLeft = 0, kOriginRight = 1, kOriginBottom = 0, kOriginTop = 1 };

    /// Resource path of the picture ("" draws a plain rectangle of `color`).
    std::string sprite;
    /// A region of a picture drawn instead of `sprite` when set (a frame of a sprite sheet).
    std::shared_ptr<Sprite> overrideSprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0..1.
    void SetFillAmount(float value);
    /// The part of the screen rectangle shown by a horizontal or vertical fill (the whole rectangle otherwise).
    ScreenRect GetFilledRect() const;

private:
    float fillAmount_ = 1.f;
};

}  // namespace veka
