#include "platform/physics/BoxCollider.h"

#include "platform/physics/internal/BulletMath.h"

namespace veka {

void BoxCollider::SetSize(const Vector3& s) {
    size_ = s;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale) const {
    const Vector3 half = glm::max(glm::abs(size_ * scale) * 0.5f, Vector3(1e-4f));
    auto shape = std::make_unique<btBoxShape>(bullet::ToBt(half));
    // Keep the margin inside thin boxes so their faces stay where they are drawn.
    shape->setMargin(std::min(0.04f, std::min(half.x, std::min(half.y, half.z)) * 0.5f));
    return shape;
}

Vector3 BoxCollider::ClosestPointScaled(const Vector3& local, const Vector3& scale) const {
    const Vector3 half = glm::abs(size_ * scale) * 0.5f;
    return glm::clamp(local, -half, half);
}

}  // namespace veka
