/*
 * Blends two inverse aspect ratios: a 2:1 reference on a square screen gives 2 at match 0 and 0.5
 * at match 1.
 */
#include "effects/ScaleByScreenSize.h"

namespace veka {

float ScaleByScreenSize::Factor(float w, float h) const {
    const float rw = _referenceSizeScreen.x, rh = _referenceSizeScreen.y;
    return math::Lerp((rw / rh) / (w / h), (rh / rw) / (h / w), _match);
}

}  // namespace veka
