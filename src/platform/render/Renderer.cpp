/*
 * Manages which material a renderer uses and where it sorts. Renderers start on one common
 * material and get a private copy on the first call to material().
 */
#include "platform/render/Renderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SortingLayer.h"

namespace veka {

Renderer::Renderer() {
    DisableFrameHooks();
    static auto defaultMaterial = std::make_shared<Material>();
    material_ = defaultMaterial;
}

void Renderer::SetSortingLayerID(int id) { sortingLayerID_ = SortingLayer::IsValid(id) ? id : 0; }
std::string Renderer::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID_); }
void Renderer::SetSortingLayerName(const std::string& name) { sortingLayerID_ = SortingLayer::NameToID(name); }

Material& Renderer::material() {
    // Copying once keeps edits away from other users of the shared material. From then on
    // sharedMaterial() returns the private copy too.
    if (!ownsMaterial_) {
        material_ = std::make_shared<Material>(*material_);
        ownsMaterial_ = true;
    }
    return *material_;
}

void Renderer::SetMaterial(const Material& m) {
    material_ = std::make_shared<Material>(m);
    ownsMaterial_ = true;
}

void Renderer::SortKey(int& layerValue, int& order) const {
    // If the group found is disabled, the renderer falls back to its own layer and order; no
    // further group is looked for.
    if (auto* group = gameObject()->GetComponentInParent<SortingGroup>(); group && group->isActiveAndEnabled()) {
        layerValue = SortingLayer::GetLayerValueFromID(group->sortingLayerID());
        order = group->sortingOrder;
        return;
    }
    layerValue = SortingLayer::GetLayerValueFromID(sortingLayerID_);
    order = sortingOrder;
}

}  // namespace veka
