#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace veka {

/// The mesh a `MeshRenderer` on the same object draws.
class MeshFilter : public Component {
public:
    MeshFilter() { DisableFrameHooks(); }
    std::shared_ptr<Mesh> mesh;
};

}  // namespace veka
