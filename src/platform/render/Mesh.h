#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace veka {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

/// Up to four bones moving one vertex, with weights summing to 1 (unused slots weigh 0).
struct BoneWeight {
    int boneIndex[4] = {0, 0, 0, 0};
    float weight[4] = {0, 0, 0, 0};
};

/// Triangles with normals and texture coordinates. Backends upload it when `version` changes.
class Mesh {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<uint32_t> triangles;
    /// Skinning (read by `SkinnedMeshRenderer`): one entry per vertex, and per bone the inverse of its
    /// local-to-mesh matrix at rest.
    std::vector<BoneWeight> boneWeights;
    std::vector<Matrix4> bindposes;

    /// The shared mesh of a primitive, sized as one unit (cube 1×1×1, sphere diameter 1, capsule and
    /// cylinder 2 tall, plane 10×10 facing up, quad 1×1 facing −Z).
    static std::shared_ptr<Mesh> Primitive(PrimitiveType type);
    void RecalculateBounds();
    Vector3 boundsMin{0}, boundsMax{0};

    void Apply() { ++version; }
    uint64_t version = 1;
    mutable uint32_t gpuHandle = 0;
    mutable uint64_t gpuVersion = 0;
    /// Set by a drawing backend: frees the backend buffers of a mesh that goes away.
    static inline void (*releaseGpu)(uint32_t handle) = nullptr;
    Mesh() = default;
    ~Mesh() {
        if (gpuHandle && releaseGpu) releaseGpu(gpuHandle);
    }
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
};

}  // namespace veka
