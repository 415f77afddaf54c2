#pragma once
#include "platform/physics/Collider.h"

namespace veka {

/// A box of `size` around `center`, in the object's local axes.
class BoxCollider : public Collider {
public:
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& s);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
    Vector3 ClosestPointScaled(const Vector3& local, const Vector3& scale) const override;

private:
    Vector3 size_{1, 1, 1};
};

}  // namespace veka
