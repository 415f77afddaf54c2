/*
 * Holds a triangle mesh and turns it into a Bullet shape on demand. Setting a mesh drops the
 * cached Bullet tree, and the next shape build packs the data and makes a new one. The tree is
 * unscaled, so a change of scale adds a thin wrapper instead of a new tree.
 */
#include "platform/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <limits>

#include "platform/physics/internal/BulletMath.h"
#include "platform/render/Mesh.h"

namespace veka {

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> triangles) {
    // The old Bullet mesh lives until the shape that points at it is rebuilt.
    auto oldArray = std::move(array_);
    // Locals are destroyed in reverse order, so the old tree goes before the array it reads.
    auto oldBvh = std::move(bvh_);
    vertices_ = std::move(vertices);
    triangles_.clear();
    // An incomplete triple at the end is ignored: 7 indices give two triangles.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a < vertices_.size() && b < vertices_.size() && c < vertices_.size())
            triangles_.insert(triangles_.end(), {a, b, c});
    }
    ShapeChanged();
}

void MeshCollider::SetMesh(const Mesh& mesh) { SetMesh(mesh.vertices, mesh.triangles); }

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale) const {
    if (triangles_.empty()) return std::make_unique<btEmptyShape>();
    // Bullet keeps pointers into `packed_` and `indices_` instead of copying them, so neither may
    // change while `array_` is in use. Both strides are 12 bytes: three floats or three ints.
    if (!bvh_) {
        auto& self = const_cast<MeshCollider&>(*this);
        self.packed_.clear();
        for (const Vector3& v : vertices_) self.packed_.insert(self.packed_.end(), {v.x, v.y, v.z});
        self.indices_.assign(triangles_.begin(), triangles_.end());
        array_ = std::make_unique<btTriangleIndexVertexArray>(
            int(indices_.size() / 3), self.indices_.data(), int(3 * sizeof(int)), int(vertices_.size()),
            self.packed_.data(), int(3 * sizeof(float)));
        bvh_ = std::make_unique<btBvhTriangleMeshShape>(array_.get(), true);
    }
    return std::make_unique<btScaledBvhTriangleMeshShape>(bvh_.get(), bullet::ToBt(scale));
}

Vector3 MeshCollider::ClosestPointScaled(const Vector3& local, const Vector3& scale) const {
    // Nearest point over the triangles (meshes here are small aiming surfaces and scenery).
    Vector3 best = local;
    // Without triangles the query point itself is returned.
    float bestD = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const Vector3 a = vertices_[triangles_[i]] * scale, b = vertices_[triangles_[i + 1]] * scale,
                      c = vertices_[triangles_[i + 2]] * scale;
        // Closest point on a triangle (region tests).
        const Vector3 ab = b - a, ac = c - a, ap = local - a;
        const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
        Vector3 q;
        if (d1 <= 0 && d2 <= 0) q = a;
        else {
            const Vector3 bp = local - b;
            const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
            const Vector3 cp = local - c;
            const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
            const float vc = d1 * d4 - d3 * d2, vb = d5 * d2 - d1 * d6, va = d3 * d6 - d5 * d4;
            // Corners are tested before edges, and the face comes last. In the edge cases the
            // divisor is the edge's squared length, for example d1 - d3 for ab.
            if (d3 >= 0 && d4 <= d3) q = b;
            else if (d6 >= 0 && d5 <= d6) q = c;
            else if (vc <= 0 && d1 >= 0 && d3 <= 0) q = a + ab * (d1 / (d1 - d3));
            else if (vb <= 0 && d2 >= 0 && d6 <= 0) q = a + ac * (d2 / (d2 - d6));
            else if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) q = b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
            else {
                // Inside the face, the three areas become weights. For corners (0,0,0), (1,0,0),
                // (0,1,0) and the point (0.25,0.25,1), va, vb and vc are 0.5, 0.25 and 0.25, which
                // gives (0.25,0.25,0).
                const float denom = 1.f / (va + vb + vc);
                q = a + ab * (vb * denom) + ac * (vc * denom);
            }
        }
        const float d = glm::dot(q - local, q - local);
        if (d < bestD) bestD = d, best = q;
    }
    return best;
}

}  // namespace veka
