/*
 * Keeps the settings and motion of a 2D body and drives a Box2D body while one exists. Position
 * and rotation come from a pending move target first, then the Box2D body, then the transform.
 * Angles are in degrees here and in radians inside Box2D, so they are converted on the way in and
 * out. Forces need a body and go straight to it, whereas MovePosition and MoveRotation only record
 * a target.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld2D.h"

namespace veka {

Rigidbody2D::Rigidbody2D() { DisableFrameHooks(); }

Rigidbody2D::~Rigidbody2D() {
    if (world_) world_->Remove(*this);
}

void Rigidbody2D::OnEnable() { PhysicsWorld2D::Get().Add(*this); }

void Rigidbody2D::OnDisable() {
    if (world_) world_->Remove(*this);
}

void Rigidbody2D::ApplyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Starts again from the mass the fixtures give, so repeated calls do not scale an already
    // scaled result.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    // The mass is set, not derived from the area; the shape still spreads it.
    const float k = md.mass > 0.f ? mass_ / md.mass : 0.f;
    // Box2D measures inertia about the body's origin. The part about the centre of mass scales by
    // k, then the offset part is added back with the new mass: mass 2, inertia 5, centre 1 away
    // and mass_ 4 give k = 2 and (5 - 2) * 2 + 4 = 10.
    md.I = md.mass > 0.f ? (md.I - md.mass * b2Dot(md.center, md.center)) * k + mass_ * b2Dot(md.center, md.center)
                         : mass_ * 0.1f;
    md.mass = mass_;
    body_->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type_ == type) return;
    type_ = type;
    if (world_) world_->BodyChanged(*this);
}

void Rigidbody2D::SetMass(float m) {
    mass_ = std::max(m, 1e-6f);
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float g) {
    gravityScale_ = g;
    if (body_) {
        body_->SetGravityScale(g);
        body_->SetAwake(true);
    }
}

Vector2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    // While moving_ is set, the body's own velocity is bypassed and savedVelocity_ is reported.
    const b2Vec2 v = moving_ ? b2Vec2(savedVelocity_.x, savedVelocity_.y) : body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(const Vector2& v) {
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * math::kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float w) {
    angularVelocity_ = w;
    if (body_) body_->SetAngularVelocity(w * math::kDeg2Rad);
}

Vector2 Rigidbody2D::position() const {
    if (hasMove_) return movePosition_;
    if (body_) return {body_->GetPosition().x, body_->GetPosition().y};
    const Vector3 p = transform()->position();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    if (hasMoveRotation_) return moveRotation_;
    if (body_) return body_->GetAngle() * math::kRad2Deg;
    // The turned x axis gives the angle about Z: a quarter turn maps (1, 0, 0) to (0, 1, 0), and
    // atan2 yields 90 degrees.
    const Vector3 r = transform()->rotation() * Vector3(1, 0, 0);
    return std::atan2(r.y, r.x) * math::kRad2Deg;
}

void Rigidbody2D::AddForce(const Vector2& force, ForceMode2D mode) {
    if (!body_) return;
    // The `true` wakes a sleeping body, which would otherwise ignore the force.
    if (mode == ForceMode2D::Force) body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
    else body_->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::AddForceAtPosition(const Vector2& force, const Vector2& position, ForceMode2D mode) {
    if (!body_) return;
    const b2Vec2 f(force.x, force.y), p(position.x, position.y);
    if (mode == ForceMode2D::Force) body_->ApplyForce(f, p, true);
    else body_->ApplyLinearImpulse(f, p, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Force) body_->ApplyTorque(torque, true);
    else body_->ApplyAngularImpulse(torque, true);
}

void Rigidbody2D::MovePosition(const Vector2& p) {
    movePosition_ = p;
    hasMove_ = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
    moveRotation_ = degrees;
    hasMoveRotation_ = true;
}

void Rigidbody2D::Sleep() {
    sleeping_ = true;
    velocity_ = {0, 0};
    angularVelocity_ = 0.f;
    // Box2D zeroes a body's velocities and pending forces when it is put to sleep, in line with
    // the fields cleared above.
    if (body_) body_->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    sleeping_ = false;
    if (body_) body_->SetAwake(true);
}

bool Rigidbody2D::IsSleeping() const { return body_ ? !body_->IsAwake() : sleeping_; }

}  // namespace veka
