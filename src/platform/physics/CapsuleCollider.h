#pragma once
#include "platform/physics/Collider.h"

namespace veka {

/// A capsule along one local axis: `height` from tip to tip, never less than two radii.
class CapsuleCollider : public Collider {
public:
    enum Direction { X = 0, Y = 1, Z = 2 };

    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    int direction() const { return direction_; }
    void SetDirection(int axis);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
    Vector3 ClosestPointScaled(const Vector3& local, const Vector3& scale) const override;

private:
    /// Scaled radius and half distance between the two sphere centres.
    void Scaled(const Vector3& scale, float& r, float& halfSegment) const;
    float radius_ = 0.5f;
    float height_ = 2.f;
    int direction_ = Y;
};

}  // namespace veka
