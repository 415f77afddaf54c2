#pragma once
#include "effects/GhostEffect.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace veka {

/// A ghost trail of an animated mesh: each ghost holds the pose of the moment, baked into a mesh of its own.
class GhostSkinnedMesh : public GhostEffect<SkinnedMeshRenderer> {
protected:
    SkinnedMeshRenderer* CustomizeGhost(SkinnedMeshRenderer* render, Color tint) override;
    SkinnedMeshRenderer* CopyRender(SkinnedMeshRenderer* render) override;
};

}  // namespace veka
