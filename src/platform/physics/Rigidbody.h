#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/ForceMode.h"

class btRigidBody;
class btCollisionShape;

namespace veka {

class Collider;
class PhysicsWorld;

/// Moves its object under forces, gravity and contacts. Its shape is the first enabled, convex,
/// non-trigger collider on the same object; other colliders there follow the object like static ones.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float m);
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value);
    /// A kinematic body is moved by its transform (or `MovePosition`), not by forces.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    /// Radians per second, world axes.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    Vector3 position() const;
    Quaternion rotation() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// Torque in the body's own axes.
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    /// Puts the body to rest until something wakes it; its velocities become zero.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    /// Moves the body to `position` at the next physics step.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    Collider* shapeCollider() const { return primary_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void ApplyMassProps();
    void ApplyFlags();

    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    // Kept while the body is out of the world.
    Vector3 velocity_{0, 0, 0};
    Vector3 angularVelocity_{0, 0, 0};
    bool sleeping_ = false;
    // Continuous forces for the next step (world axes).
    Vector3 force_{0, 0, 0};
    Vector3 torque_{0, 0, 0};
    bool hasMove_ = false, hasMoveRotation_ = false;
    Vector3 movePosition_{0, 0, 0};
    Quaternion moveRotation_{1, 0, 0, 0};

    PhysicsWorld* world_ = nullptr;
    int index_ = -1;
    Collider* primary_ = nullptr;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCollisionShape> placeholder_;
    Vector3 syncedPosition_{0, 0, 0};
    Quaternion syncedRotation_{1, 0, 0, 0};
};

}  // namespace veka
