#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"

namespace veka {

/// Makes an interface element span a fixed share of the screen's width and/or height, whatever its shape;
/// again whenever the window is resized.
class AdaptSizeUI : public Component {
public:
    /// Defaults to the rect transform of the same object.
    Ref<RectTransform> rectTransform;
    bool keepWidthScreen = false;
    bool keepHeightScreen = false;
    /// Share of the screen, across and up.
    Vector2 rationSizeScreen{1, 1};

    void Start() override;
    void LateUpdate() override;

private:
    void Adapt();
    int _screenWidth = 0;
    int _screenHeight = 0;
};

}  // namespace veka
