#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class SpriteRenderer;

/// Switches the drawing order of a set of sprites, and puts them back to the configured layer and order.
class ResetOrderLayer : public Component {
public:
    std::vector<Ref<SpriteRenderer>> spriteRenderers;
    /// The configured sorting layer (by name) and order that `ResetOrder` restores.
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    ResetOrderLayer() { DisableFrameHooks(); }

    void SetSorting(int layerId, int orderId);
    void SetLayer(const std::string& name);
    void SetLayer(int id);
    void SetOrder(int id);
    void ResetOrder();
};

}  // namespace veka
