/*
 * Keeps the settings and motion of a 3D body and mirrors them into a Bullet body while it has one.
 * Setters store the value first and then push it on, so changes made without a body stay in the
 * fields. Continuous forces and move targets are only recorded here, while impulses and velocity
 * changes act on the velocity at once. The velocity getters read the Bullet body while it is
 * dynamic, and report zero for a kinematic one.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/physics/internal/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace veka {

using namespace bullet;

Rigidbody::Rigidbody() { DisableFrameHooks(); }

Rigidbody::~Rigidbody() {
    if (world_) world_->Remove(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().Add(*this); }

void Rigidbody::OnDisable() {
    if (world_) world_->Remove(*this);
}

void Rigidbody::ApplyMassProps() {
    if (!body_) return;
    if (isKinematic_) {
        // Bullet treats zero mass as immovable, so forces and contacts cannot push a kinematic
        // body.
        body_->setMassProps(0.f, btVector3(0, 0, 0));
    } else {
        const float m = std::max(mass_, 1e-6f);
        btVector3 inertia(0, 0, 0);
        // Inertia depends on the shape as well as the mass, so it has to be worked out again when
        // either changes.
        body_->getCollisionShape()->calculateLocalInertia(m, inertia);
        body_->setMassProps(m, inertia);
    }
    // Refreshes the world-space inverse inertia that AddTorque reads.
    body_->updateInertiaTensor();
}

void Rigidbody::ApplyFlags() {
    if (!body_) return;
    // Bullet's setMassProps marks a massless body as static; clearing that flag here leaves a
    // kinematic body purely kinematic.
    int flags = body_->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body_->setCollisionFlags(flags);
    // Bullet's setActivationState refuses to leave DISABLE_DEACTIVATION, so a body turning dynamic
    // again needs the forced form.
    if (isKinematic_) body_->forceActivationState(DISABLE_DEACTIVATION);
    else body_->forceActivationState(ACTIVE_TAG);
    int bodyFlags = body_->getFlags();
    if (useGravity_) bodyFlags &= ~BT_DISABLE_WORLD_GRAVITY;
    else bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
    body_->setFlags(bodyFlags);
    body_->setDamping(std::clamp(drag_, 0.f, 1.f), std::clamp(angularDrag_, 0.f, 1.f));
}

void Rigidbody::SetMass(float m) {
    mass_ = std::max(m, 1e-6f);
    ApplyMassProps();
}

void Rigidbody::SetDrag(float d) {
    drag_ = std::max(d, 0.f);
    ApplyFlags();
}

void Rigidbody::SetAngularDrag(float d) {
    angularDrag_ = std::max(d, 0.f);
    ApplyFlags();
}

void Rigidbody::SetUseGravity(bool value) {
    if (useGravity_ == value) return;
    useGravity_ = value;
    if (!body_) return;
    ApplyFlags();
    // The flag only stops the world from assigning gravity; the value already held by the body has
    // to be replaced too.
    body_->setGravity(value && world_ ? ToBt(world_->gravity()) : btVector3(0, 0, 0));
    body_->activate(true);
}

void Rigidbody::SetIsKinematic(bool value) {
    if (isKinematic_ == value) return;
    // Saves the velocities while the body still counts as dynamic; once the flag flips, velocity()
    // no longer reads them from it.
    if (body_ && !isKinematic_) {
        velocity_ = FromBt(body_->getLinearVelocity());
        angularVelocity_ = FromBt(body_->getAngularVelocity());
    }
    isKinematic_ = value;
    if (world_) world_->BodyChanged(*this);
}

Vector3 Rigidbody::velocity() const {
    if (body_ && !isKinematic_) return FromBt(body_->getLinearVelocity());
    return isKinematic_ ? Vector3(0) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    velocity_ = v;
    if (body_ && !isKinematic_) {
        body_->setLinearVelocity(ToBt(v));
        // Setting a zero velocity leaves a sleeping body asleep.
        if (v != Vector3(0)) body_->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (body_ && !isKinematic_) return FromBt(body_->getAngularVelocity());
    return isKinematic_ ? Vector3(0) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    angularVelocity_ = w;
    if (body_ && !isKinematic_) {
        body_->setAngularVelocity(ToBt(w));
        if (w != Vector3(0)) body_->activate(true);
    }
}

Vector3 Rigidbody::position() const { return hasMove_ ? movePosition_ : transform()->position(); }
Quaternion Rigidbody::rotation() const { return hasMoveRotation_ ? moveRotation_ : transform()->rotation(); }

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic_) return;
    // Force and Acceleration gather in force_; the other two change the velocity now. With mass 2,
    // an Acceleration of 3 adds a force of 6, and an Impulse of 4 adds a speed of 2.
    switch (mode) {
        case ForceMode::Force: force_ += force; break;
        case ForceMode::Acceleration: force_ += force * mass_; break;
        case ForceMode::Impulse: SetVelocity(velocity() + force / mass_); break;
        case ForceMode::VelocityChange: SetVelocity(velocity() + force); break;
    }
    if (body_) body_->activate(true);
    sleeping_ = false;
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force: torque_ += torque; break;
        case ForceMode::Acceleration:
            if (body_) {
                const btMatrix3x3& invI = body_->getInvInertiaTensorWorld();
                // Inverting the inverse tensor gives the inertia, which turns angular acceleration
                // into torque; without a body there is no tensor and the request is dropped.
                torque_ += FromBt(invI.inverse() * ToBt(torque));
            }
            break;
        case ForceMode::Impulse:
            if (body_) SetAngularVelocity(angularVelocity() + FromBt(body_->getInvInertiaTensorWorld() * ToBt(torque)));
            break;
        case ForceMode::VelocityChange: SetAngularVelocity(angularVelocity() + torque); break;
    }
    if (body_) body_->activate(true);
    sleeping_ = false;
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

void Rigidbody::Sleep() {
    velocity_ = angularVelocity_ = Vector3(0);
    force_ = torque_ = Vector3(0);
    sleeping_ = true;
    if (body_ && !isKinematic_) {
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
        body_->clearForces();
        body_->forceActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    sleeping_ = false;
    if (body_ && !isKinematic_) body_->activate(true);
}

bool Rigidbody::IsSleeping() const {
    if (isKinematic_) return false;
    if (body_) return body_->getActivationState() == ISLAND_SLEEPING;
    return sleeping_;
}

// Only records the target: a later call replaces a pending one, and position() reports it at once.
void Rigidbody::MovePosition(const Vector3& p) {
    movePosition_ = p;
    hasMove_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    moveRotation_ = glm::normalize(q);
    hasMoveRotation_ = true;
}

}  // namespace veka
