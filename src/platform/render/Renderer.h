#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace veka {

/// Base of the components a backend draws: visibility, sorting layer and order, material.
class Renderer : public Component {
public:
    Renderer();

    /// Whether the renderer draws (independent of the component's enabled flag, as a visibility switch).
    bool forceHidden = false;

    int sortingLayerID() const { return sortingLayerID_; }
    void SetSortingLayerID(int id);
    std::string sortingLayerName() const;
    void SetSortingLayerName(const std::string& name);
    int sortingOrder = 0;

    /// This renderer's own material (copied from the shared one on first use).
    Material& material();
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); ownsMaterial_ = false; }
    void SetMaterial(const Material& m);

    /// Drawing rank of the sorting layer, then the order; a sorting group above overrides both.
    void SortKey(int& layerValue, int& order) const;
    bool visible() const { return !forceHidden && isActiveAndEnabled(); }

protected:
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
    int sortingLayerID_ = 0;
};

}  // namespace veka
