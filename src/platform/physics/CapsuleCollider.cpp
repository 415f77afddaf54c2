/*
 * Builds capsules for Bullet and finds their nearest points. Both go through Scaled, so the
 * collision shape and the query agree on radius and length.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/physics/internal/BulletMath.h"

namespace veka {

void CapsuleCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float h) {
    height_ = h;
    ShapeChanged();
}
void CapsuleCollider::SetDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    ShapeChanged();
}

void CapsuleCollider::Scaled(const Vector3& scale, float& r, float& halfSegment) const {
    const Vector3 s = glm::abs(scale);
    const int a = direction_;
    // The cross-section stays round, so the larger of the two side scales wins. With radius 0.5,
    // height 2, direction Y and scale (1, 3, 2), r is 1, h is 6 and halfSegment is 2.
    const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
    r = std::max(std::abs(radius_) * across, 1e-4f);
    const float h = std::max(std::abs(height_) * s[a], 2.f * r);
    halfSegment = h * 0.5f - r;
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale) const {
    float r, half;
    Scaled(scale, r, half);
    switch (direction_) {
        // Bullet's capsule height is the distance between the sphere centres, without the caps.
        case X: return std::make_unique<btCapsuleShapeX>(r, 2.f * half);
        case Z: return std::make_unique<btCapsuleShapeZ>(r, 2.f * half);
        default: return std::make_unique<btCapsuleShape>(r, 2.f * half);
    }
}

Vector3 CapsuleCollider::ClosestPointScaled(const Vector3& local, const Vector3& scale) const {
    float r, half;
    Scaled(scale, r, half);
    Vector3 axisPoint(0);
    axisPoint[direction_] = std::clamp(local[direction_], -half, half);
    const Vector3 d = local - axisPoint;
    const float len = glm::length(d);
    // Since r is at least 1e-4, a zero len returns here and never divides.
    return len <= r ? local : axisPoint + d * (r / len);
}

}  // namespace veka
