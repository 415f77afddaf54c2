#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

class btCollisionShape;
class btCollisionObject;

namespace veka {

class PhysicsWorld;
class Rigidbody;

/// Base of the 3D colliders: a shape on a game object that follows its transform in the physics world
/// while the component is enabled and its object active.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool value);
    /// Offset of the shape in the object's local space.
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& c);

    /// World box around the shape; empty (at the object's position) while the collider is off.
    Bounds bounds() const;
    /// The point of the shape nearest to `point`; `point` itself when it lies inside.
    Vector3 ClosestPoint(const Vector3& point) const;
    /// A ray against this collider alone.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
    /// The rigid body this collider shapes, if any.
    Rigidbody* attachedRigidbody() const { return body_; }
    /// In the physics world now.
    bool registered() const { return world_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider();
    /// The shape at this world scale, without the centre offset.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const = 0;
    /// Nearest point of the shape to `local`, both in the shape's frame with `scale` already applied.
    virtual Vector3 ClosestPointScaled(const Vector3& local, const Vector3& scale) const = 0;
    /// Only convex shapes can give a rigid body its mass.
    virtual bool convex() const { return true; }
    /// Rebuilds the shape after a size change.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    bool isTrigger_ = false;
    Vector3 center_{0, 0, 0};

    PhysicsWorld* world_ = nullptr;
    int index_ = -1;
    Rigidbody* body_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;
    // Pose last written to the world.
    Vector3 syncedPosition_{0, 0, 0};
    Quaternion syncedRotation_{1, 0, 0, 0};
    Vector3 syncedScale_{1, 1, 1};
};

}  // namespace veka
