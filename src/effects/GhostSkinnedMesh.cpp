#include "effects/GhostSkinnedMesh.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"

namespace veka {

SkinnedMeshRenderer* GhostSkinnedMesh::CustomizeGhost(SkinnedMeshRenderer* render, Color tint) {
    render->material().color = tint;
    return render;
}

SkinnedMeshRenderer* GhostSkinnedMesh::CopyRender(SkinnedMeshRenderer* render) {
    GameObject& ghost = *render->gameObject();
    auto* holder = ghost.GetComponent<MeshFilter>();
    // Each pooled ghost keeps its own mesh, baked again whenever it is laid.
    if (!holder) holder = ghost.AddComponent<MeshFilter>();
    if (!holder->mesh) holder->mesh = std::make_shared<Mesh>();
    character->BakeMesh(*holder->mesh);
    render->sharedMesh = holder->mesh;
    return render;
}

}  // namespace veka
