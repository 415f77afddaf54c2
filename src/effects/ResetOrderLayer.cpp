/*
 * Writes a sorting layer, an order or both to the listed sprites, skipping empty references; the
 * other order of a sprite is not remembered, as ResetOrder uses the configured values.
 */
#include "effects/ResetOrderLayer.h"

#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteRenderer.h"

namespace veka {

void ResetOrderLayer::SetSorting(int layerId, int orderId) {
    for (const auto& s : spriteRenderers)
        if (s) {
            s->SetSortingLayerID(layerId);
            s->sortingOrder = orderId;
        }
}

void ResetOrderLayer::SetLayer(const std::string& name) { SetLayer(SortingLayer::NameToID(name)); }

void ResetOrderLayer::SetLayer(int id) {
    for (const auto& s : spriteRenderers)
        if (s) s->SetSortingLayerID(id);
}

void ResetOrderLayer::SetOrder(int id) {
    for (const auto& s : spriteRenderers)
        if (s) s->sortingOrder = id;
}

// The layer name is looked up at each call, so a changed `sortingLayer` counts from the next
// reset.
void ResetOrderLayer::ResetOrder() { SetSorting(SortingLayer::NameToID(sortingLayer), sortingOrder); }

}  // namespace veka
