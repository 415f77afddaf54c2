/*
 * Clamps the fill amount and cuts the screen rectangle down to the part that a straight fill
 * shows.
 */
#include "platform/ui/Image.h"

#include <cmath>

namespace veka {

void Image::SetFillAmount(float value) {
    // NaN fails both comparisons of the clamp and would pass through it.
    if (std::isnan(value)) value = 0.f;
    fillAmount_ = value < 0.f ? 0.f : (value > 1.f ? 1.f : value);
}

ScreenRect Image::GetFilledRect() const {
    ScreenRect r = GetScreenRect();
    if (type != Type::Filled) return r;
    if (fillMethod == FillMethod::Horizontal) {
        const float w = r.width * fillAmount_;
        // Keeps the right edge fixed: x 100, width 200 and fill 0.25 give x 250, width 50.
        if (fillOrigin == kOriginRight) r.x += r.width - w;
        r.width = w;
    } else if (fillMethod == FillMethod::Vertical) {
        const float h = r.height * fillAmount_;
        if (fillOrigin == kOriginTop) r.y += r.height - h;
        r.height = h;
    }
    return r;
}

}  // namespace veka
