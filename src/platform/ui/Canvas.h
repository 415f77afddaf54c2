#pragma once
#include <vector>

#include "platform/core/Component.h"

namespace veka {

enum class RenderMode { ScreenSpaceOverlay };

/// The root of an interface drawn over the screen. Canvases draw in ascending `sortingOrder`; inside one,
/// elements draw in hierarchy order (later siblings on top).
class Canvas : public Component {
public:
    Canvas() { DisableFrameHooks(); }
    ~Canvas() override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    /// A nested canvas with its own sorting order.
    bool overrideSorting = false;

    /// Pixels per canvas unit: the canvas scaler's factor, or 1 without one (a nested canvas uses its root's).
    float scaleFactor() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    /// Sorting order used between canvases.
    int effectiveSortingOrder() const;

    /// The enabled root canvases in drawing order (ascending sorting order, then enabling order).
    static const std::vector<Canvas*>& RootCanvases();

    void OnEnable() override;
    void OnDisable() override;

private:
    static void Sort();
};

}  // namespace veka
