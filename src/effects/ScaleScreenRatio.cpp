/*
 * Supplies the scale factor as the screen's aspect ratio over the reference's; 1440 x 1080 against
 * 1920 x 1080 gives 0.75.
 */
#include "effects/ScaleScreenRatio.h"

#include <fmt/format.h>

#include "platform/render/Camera.h"
#include "platform/services/Log.h"

namespace veka {

float ScaleScreenRatio::Factor(float w, float h) const {
    if (const Camera* camera = Camera::main()) Log::Info(fmt::format("Camera aspect {:.4f}", camera->aspect()));
    return (w / h) / (_referenceSizeScreen.x / _referenceSizeScreen.y);
}

}  // namespace veka
