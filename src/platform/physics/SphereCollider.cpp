/*
 * Builds a Bullet sphere and finds closest points using one shared scaled radius, so both agree on
 * size.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include "platform/physics/internal/BulletMath.h"

namespace veka {

namespace {
// Mirrored axes count by magnitude: radius 0.5 with scale (1, -3, 2) gives 1.5. The floor keeps
// the result above zero.
float ScaledRadius(float r, const Vector3& scale) {
    const Vector3 s = glm::abs(scale);
    return std::max(std::abs(r) * std::max(s.x, std::max(s.y, s.z)), 1e-4f);
}
}  // namespace

void SphereCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale) const {
    return std::make_unique<btSphereShape>(ScaledRadius(radius_, scale));
}

Vector3 SphereCollider::ClosestPointScaled(const Vector3& local, const Vector3& scale) const {
    const float r = ScaledRadius(radius_, scale);
    const float d = glm::length(local);
    return d <= r ? local : local * (r / d);
}

}  // namespace veka
