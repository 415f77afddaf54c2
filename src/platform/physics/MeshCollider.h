#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/Collider.h"

class btTriangleIndexVertexArray;
class btBvhTriangleMeshShape;

namespace veka {

class Mesh;

/// A static triangle mesh (never the shape of a moving rigid body).
class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    /// Triangles as index triples into `vertices`; out-of-range triples are dropped.
    void SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> triangles);
    void SetMesh(const Mesh& mesh);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& triangles() const { return triangles_; }

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
    Vector3 ClosestPointScaled(const Vector3& local, const Vector3& scale) const override;
    bool convex() const override { return false; }

private:
    std::vector<Vector3> vertices_;
    std::vector<uint32_t> triangles_;
    std::vector<float> packed_;
    std::vector<int> indices_;
    mutable std::unique_ptr<btTriangleIndexVertexArray> array_;
    mutable std::unique_ptr<btBvhTriangleMeshShape> bvh_;
};

}  // namespace veka
