/*
 * Ties a collider's settings to its Bullet shape in the physics world. Enabling adds it, disabling
 * or destroying removes it, and changes in between go to the world as a rebuild or a pose update.
 * World queries sync the pose first, while ClosestPoint works from the transform alone.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Transform.h"
#include "platform/physics/internal/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace veka {

using namespace bullet;

Collider::Collider() { DisableFrameHooks(); }

Collider::~Collider() {
    if (world_) world_->Remove(*this);
}

void Collider::SetTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    if (world_) world_->Rebuild(*this);
}

void Collider::SetCenter(const Vector3& c) {
    // The centre is not part of the shape, so no rebuild is asked for here; an attached body is
    // told instead of the lone collider.
    center_ = c;
    if (!world_) return;
    if (body_) world_->BodyChanged(*body_);
    else world_->SyncOne(*this, true);
}

void Collider::ShapeChanged() {
    if (world_) {
        world_->Rebuild(*this);
    } else {
        // A parked shape is out of date: the next enable builds it afresh.
        object_.reset();
        // Released after the object, which holds a plain pointer to this shape.
        shape_.reset();
    }
}

void Collider::OnEnable() { PhysicsWorld::Get().Add(*this); }

void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
}

Bounds Collider::bounds() const {
    if (!world_ || !shape_) return Bounds(transform()->position(), Vector3(0));
    world_->SyncOne(const_cast<Collider&>(*this), false);
    const btTransform xf = Pose(syncedRotation_, syncedPosition_);
    btVector3 mn, mx;
    shape_->getAabb(xf, mn, mx);
    return Bounds::FromMinMax(FromBt(mn), FromBt(mx));
}

Vector3 Collider::ClosestPoint(const Vector3& point) const {
    const Transform* t = transform();
    const Quaternion rot = t->rotation();
    const Vector3 scale = glm::abs(t->lossyScale());
    // The signed scale mirrors the centre offset, while the shape itself gets absolute scale.
    const Vector3 pos = t->position() + rot * (t->lossyScale() * center_);
    const Vector3 local = glm::inverse(rot) * (point - pos);
    return pos + rot * ClosestPointScaled(local, scale);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    // The negated comparison also turns away NaN.
    if (!world_ || !shape_ || !(maxDistance > 0.f)) return false;
    world_->SyncOne(const_cast<Collider&>(*this), false);
    const Bounds b = bounds();
    // Beyond the far side of the shape there is nothing more to find.
    const float reach = glm::length(b.center - ray.origin) + glm::length(b.extents) + 1.f;
    // With the centre 10 away and extents (1, 2, 2), reach is 10 + 3 + 1 = 14, so even an infinite
    // maxDistance gives a finite ray.
    return world_->RaycastCollider(*this, ray, std::min(maxDistance, reach), hit);
}

}  // namespace veka
