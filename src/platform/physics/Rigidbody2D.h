#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/ForceMode2D.h"

class b2Body;

namespace veka {

class PhysicsWorld2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

/// A 2D body: the colliders of its object become its fixtures. Dynamic bodies move their transform
/// (X, Y and the rotation about Z); kinematic ones move only by velocity or `MovePosition`.
class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool value) { SetBodyType(value ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

    float mass() const { return mass_; }
    void SetMass(float m);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float g);
    Vector2 velocity() const;
    void SetVelocity(const Vector2& v);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    Vector2 position() const;
    /// Degrees about Z.
    float rotation() const;

    void AddForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(const Vector2& force, const Vector2& position, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    /// Moves the body to `position` during the next physics step (contacts on the way are met).
    void MovePosition(const Vector2& position);
    void MoveRotation(float degrees);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;
    void ApplyMass();

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.f;
    float gravityScale_ = 1.f;
    Vector2 velocity_{0, 0};
    float angularVelocity_ = 0.f;
    bool sleeping_ = false;
    bool hasMove_ = false, hasMoveRotation_ = false;
    Vector2 movePosition_{0, 0};
    float moveRotation_ = 0.f;
    Vector2 savedVelocity_{0, 0};
    float savedAngular_ = 0.f;
    bool moving_ = false;

    PhysicsWorld2D* world_ = nullptr;
    int index_ = -1;
    b2Body* body_ = nullptr;
    Vector2 syncedPosition_{0, 0};
    float syncedAngle_ = 0.f;
};

}  // namespace veka
