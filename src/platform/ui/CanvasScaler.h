#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace veka {

/// How a canvas's units follow the screen: at a constant factor, or fitted to a reference resolution.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    CanvasScaler() { DisableFrameHooks(); }

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1920, 1080};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 fits the width, 1 the height; between, the factors blend geometrically.
    float matchWidthOrHeight = 0.f;
    /// The factor of `ConstantPixelSize`.
    float scaleFactor = 1.f;

    /// Pixels per canvas unit for the current `Screen` size.
    float GetScaleFactor() const;
};

}  // namespace veka
