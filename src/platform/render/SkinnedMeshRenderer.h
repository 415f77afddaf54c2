#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/ComponentList.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace veka {

class Transform;

/// Draws `sharedMesh` bent by its bones: each vertex follows its weighted bones (`Mesh::boneWeights`,
/// `Mesh::bindposes`) from their rest pose to where they stand now. Without bones or weights the mesh is drawn
/// as it is, like a `MeshRenderer`.
class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer();

    std::shared_ptr<Mesh> sharedMesh;
    /// The transforms of the mesh's bones, by bone index; a missing or destroyed bone stays at rest.
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;

    /// Writes the current pose into `mesh` in this renderer's local space (vertices, normals, texture
    /// coordinates, triangles; no skinning data), ready to be drawn by a `MeshFilter`. Reusing the same mesh
    /// allocates nothing once it has the size.
    void BakeMesh(Mesh& mesh) const;
    /// The mesh as posed in the current frame (the shared mesh itself when nothing bends it); posed once per
    /// frame.
    const Mesh* PosedMesh();

    void OnEnable() override { ComponentList<SkinnedMeshRenderer>::Add(this); }
    void OnDisable() override { ComponentList<SkinnedMeshRenderer>::Remove(this); }
    void OnDestroy() override { ComponentList<SkinnedMeshRenderer>::Remove(this); }
    int listIndex = -1;

private:
    bool Skinned() const;
    std::unique_ptr<Mesh> posed_;
    int64_t posedFrame_ = -1;
    const Mesh* posedFrom_ = nullptr;
    mutable std::vector<Matrix4> skin_;
};

}  // namespace veka
