/*
 * Works out pixels per canvas unit from the screen size and the chosen mode, falling back to 1
 * when a size or factor isn't positive.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Screen.h"

namespace veka {

float CanvasScaler::GetScaleFactor() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.f ? scaleFactor : 1.f;
    // Also keeps the divisions and logarithms below away from zero.
    if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f || Screen::width <= 0 || Screen::height <= 0) return 1.f;
    const float w = float(Screen::width) / referenceResolution.x;
    const float h = float(Screen::height) / referenceResolution.y;
    switch (screenMatchMode) {
        // With a 1920x1080 reference on a 960x1080 screen, w is 0.5 and h is 1: Expand gives 0.5,
        // Shrink gives 1.
        case ScreenMatchMode::Expand: return std::min(w, h);
        case ScreenMatchMode::Shrink: return std::max(w, h);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Blending in log space makes a half match the geometric mean of the two fits.
    const float m = math::Clamp01(matchWidthOrHeight);
    // For the same screen a match of 0.5 gives 2^-0.5, about 0.71.
    return std::exp2(std::log2(w) + (std::log2(h) - std::log2(w)) * m);
}

}  // namespace veka
