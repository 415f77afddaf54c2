/*
 * Bends a mesh by its bones on the CPU. PosedMesh decides whether a new pose is needed and
 * BakeMesh computes it, blending one matrix per bone for each vertex. The result lives in a mesh
 * owned by the renderer and is reused from frame to frame.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace veka {

SkinnedMeshRenderer::SkinnedMeshRenderer() { skin_.reserve(32); }

bool SkinnedMeshRenderer::Skinned() const {
    return sharedMesh && !bones.empty() && sharedMesh->boneWeights.size() == sharedMesh->vertices.size() &&
           !sharedMesh->bindposes.empty();
}

// Pass a mesh other than sharedMesh, since the source arrays are read while out is being filled.
void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
    if (!sharedMesh) {
        out.vertices.clear();
        out.normals.clear();
        out.uv.clear();
        out.triangles.clear();
        out.Apply();
        return;
    }
    const Mesh& src = *sharedMesh;
    out.vertices.resize(src.vertices.size());
    out.normals.resize(src.normals.size());
    out.uv.assign(src.uv.begin(), src.uv.end());
    out.triangles.assign(src.triangles.begin(), src.triangles.end());
    if (!Skinned()) {
        std::copy(src.vertices.begin(), src.vertices.end(), out.vertices.begin());
        std::copy(src.normals.begin(), src.normals.end(), out.normals.begin());
    } else {
        // Per bone: rest mesh space → bone → world → this renderer's space.
        const Matrix4 toLocal = transform()->worldToLocalMatrix();
        skin_.resize(src.bindposes.size());
        for (size_t b = 0; b < src.bindposes.size(); ++b) {
            Transform* bone = b < bones.size() ? bones[b].Get() : nullptr;
            // A missing bone gets the identity, which leaves its vertices at their rest position.
            skin_[b] = bone ? toLocal * bone->localToWorldMatrix() * src.bindposes[b] : Matrix4(1.f);
        }
        for (size_t i = 0; i < src.vertices.size(); ++i) {
            const BoneWeight& w = src.boneWeights[i];
            Matrix4 m(0.f);
            float total = 0.f;
            for (int k = 0; k < 4; ++k) {
                int b = w.boneIndex[k];
                if (w.weight[k] <= 0.f || b < 0 || size_t(b) >= skin_.size()) continue;
                m += skin_[size_t(b)] * w.weight[k];
                total += w.weight[k];
            }
            // Skipped influences can leave the sum below 1: weights 0.5 and 0.25 are scaled by 1 /
            // 0.75. With nothing left the vertex stays at rest.
            if (total <= 0.f) m = Matrix4(1.f);
            else if (total != 1.f) m *= 1.f / total;
            out.vertices[i] = Vector3(m * Vector4(src.vertices[i], 1.f));
            if (i < src.normals.size()) {
                // The 3×3 part leaves translation out, as a normal is only a direction. A blend
                // that collapses it keeps the rest normal instead of dividing by almost zero.
                Vector3 n = glm::mat3(m) * src.normals[i];
                float len = glm::length(n);
                out.normals[i] = len > 1e-6f ? n / len : src.normals[i];
            }
        }
    }
    out.RecalculateBounds();
    out.Apply();
}

const Mesh* SkinnedMeshRenderer::PosedMesh() {
    if (!Skinned()) return sharedMesh.get();
    if (!posed_) posed_ = std::make_unique<Mesh>();
    // Bones moved after the first call in a frame show only in the next one; swapping sharedMesh
    // poses again at once.
    if (posedFrame_ != Time::frameCount || posedFrom_ != sharedMesh.get()) {
        BakeMesh(*posed_);
        posedFrame_ = Time::frameCount;
        posedFrom_ = sharedMesh.get();
    }
    return posed_.get();
}

}  // namespace veka
