#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace veka {

class Canvas;
class Graphic;

/// One interface element under a screen point.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    /// Drawing order inside the canvas: higher is on top.
    int depth = 0;
    int sortingOrder = 0;
};

/// Finds the elements of its canvas under a screen point: active, enabled raycast targets whose groups
/// block raycasts. Disabling it switches the canvas's touch input off.
class GraphicRaycaster : public Component {
public:
    GraphicRaycaster() { DisableFrameHooks(); }
    ~GraphicRaycaster() override;

    /// Appends this canvas's hits, topmost first.
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results);
    /// Every enabled raycaster's hits, topmost first (canvas sorting order, then drawing order).
    static void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);
    /// The topmost element under the point, or null.
    static GameObject* TopmostAt(Vector2 screenPoint);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Transform*> stack_;
};

}  // namespace veka
