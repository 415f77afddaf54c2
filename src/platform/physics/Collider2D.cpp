/*
 * Connects 2D colliders to Box2D fixtures and answers geometric queries on them. Setting changes
 * rebuild the fixtures and, for a collider used by a composite, regenerate the composite's
 * geometry afterwards. Queries first pick the collider to report through reported(), then sync the
 * world, then go over that collider's fixtures, because one collider can own several.
 */
#include "platform/physics/Collider2D.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cmath>
#include <limits>

#include "platform/core/Transform.h"
#include "platform/physics/CompositeCollider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace veka {

namespace {
/// A distance proxy of the exact shape: polygons without Box2D's skin.
void ProxyOf(const b2Fixture* f, b2DistanceProxy& proxy) {
    // Index 0 takes the first child, which is the whole shape for circles, polygons and edges; a
    // chain has more children.
    proxy.Set(f->GetShape(), 0);
    // With the skin left on, two polygons would measure closer than their real outlines by both
    // radii.
    if (f->GetType() == b2Shape::e_polygon) proxy.m_radius = 0.f;
}
}  // namespace

Collider2D::Collider2D() { DisableFrameHooks(); }

Collider2D::~Collider2D() {
    if (world_) world_->Remove(*this);
}

void Collider2D::SetTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    // Box2D can switch a live fixture to a sensor, so no rebuild is needed.
    for (b2Fixture* f : fixtures_) f->SetSensor(value);
}

void Collider2D::SetOffset(const Vector2& o) {
    offset_ = o;
    ShapeChanged();
}

void Collider2D::SetUsedByComposite(bool value) {
    if (usedByComposite_ == value) return;
    usedByComposite_ = value;
    if (!world_) return;
    world_->Rebuild(*this);
    // Runs after the rebuild, and in both directions: the composite has to take this shape in or
    // drop it.
    if (auto* comp = GetComponent<CompositeCollider2D>(); comp && comp->world_) comp->GenerateGeometry();
}

void Collider2D::ShapeChanged() {
    if (!world_) return;
    world_->Rebuild(*this);
    if (usedByComposite_)
        if (auto* comp = GetComponent<CompositeCollider2D>(); comp && comp->world_) comp->GenerateGeometry();
}

void Collider2D::OnEnable() { PhysicsWorld2D::Get().Add(*this); }

void Collider2D::OnDisable() {
    if (world_) world_->Remove(*this);
}

// Null unless the flag is set and a different, registered composite sits on the same object.
CompositeCollider2D* Collider2D::composite() const {
    if (!usedByComposite_) return nullptr;
    auto* comp = GetComponent<CompositeCollider2D>();
    return comp && comp != this && comp->world_ ? comp : nullptr;
}

// A member of an active composite answers queries with the composite's shape, so its results cover
// the whole merged outline and not just its own part.
const Collider2D& Collider2D::reported() const {
    const CompositeCollider2D* comp = composite();
    return comp ? static_cast<const Collider2D&>(*comp) : *this;
}

Bounds Collider2D::bounds() const {
    const Collider2D& self = reported();
    const Vector3 p = transform()->position();
    if (!self.world_ || self.fixtures_.empty()) return Bounds(p, Vector3(0));
    self.world_->SyncForQuery();
    b2AABB all;
    // b2AABB has no initial values, so the first fixture's box seeds the union; combining it again
    // in the loop changes nothing.
    self.fixtures_.front()->GetShape()->ComputeAABB(&all, self.fixtures_.front()->GetBody()->GetTransform(), 0);
    for (const b2Fixture* f : self.fixtures_) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
        all.Combine(box);
    }
    // The box is flat, at the Z of this object's transform.
    return Bounds::FromMinMax({all.lowerBound.x, all.lowerBound.y, p.z}, {all.upperBound.x, all.upperBound.y, p.z});
}

bool Collider2D::OverlapPoint(const Vector2& point) const {
    const Collider2D& self = reported();
    if (!self.world_) return false;
    self.world_->SyncForQuery();
    const b2Vec2 p(point.x, point.y);
    for (const b2Fixture* f : self.fixtures_)
        if (f->TestPoint(p)) return true;
    return false;
}

// Returns the point itself when it lies inside a fixture or when there is nothing to measure
// against.
Vector2 Collider2D::ClosestPoint(const Vector2& point) const {
    const Collider2D& self = reported();
    if (!self.world_ || self.fixtures_.empty()) return point;
    self.world_->SyncForQuery();
    const b2Vec2 p(point.x, point.y);
    float best = std::numeric_limits<float>::infinity();
    Vector2 result = point;
    for (const b2Fixture* f : self.fixtures_) {
        if (f->TestPoint(p)) return point;
        b2DistanceInput in;
        ProxyOf(f, in.proxyA);
        in.proxyB.Set(&p, 1, 0.f);
        in.transformA = f->GetBody()->GetTransform();
        in.transformB.SetIdentity();
        // Counts the shape radii, so a circle is measured from its rim and not its centre.
        in.useRadii = true;
        b2SimplexCache cache;
        // An empty cache makes b2Distance start from scratch; the count must be set because it is
        // read as input.
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &in);
        if (out.distance < best) {
            best = out.distance;
            result = {out.pointA.x, out.pointA.y};
        }
    }
    return result;
}

// Tries every pair of fixtures and keeps the closest. If either side has no fixtures in a world,
// the default result comes back without isValid being set here.
ColliderDistance2D Collider2D::Distance(const Collider2D& other) const {
    ColliderDistance2D r;
    const Collider2D& a = reported();
    const Collider2D& b = other.reported();
    if (!a.world_ || !b.world_ || a.fixtures_.empty() || b.fixtures_.empty()) return r;
    a.world_->SyncForQuery();
    float best = std::numeric_limits<float>::infinity();
    for (const b2Fixture* fa : a.fixtures_)
        for (const b2Fixture* fb : b.fixtures_) {
            b2DistanceInput in;
            ProxyOf(fa, in.proxyA);
            ProxyOf(fb, in.proxyB);
            in.transformA = fa->GetBody()->GetTransform();
            in.transformB = fb->GetBody()->GetTransform();
            in.useRadii = true;
            b2SimplexCache cache;
            cache.count = 0;
            b2DistanceOutput out;
            b2Distance(&out, &cache, &in);
            if (out.distance < best) {
                best = out.distance;
                r.pointA = {out.pointA.x, out.pointA.y};
                r.pointB = {out.pointB.x, out.pointB.y};
            }
        }
    r.isValid = true;
    r.distance = best;
    // b2Distance reports zero for overlap, not a depth; the small tolerance absorbs rounding.
    r.isOverlapped = best <= 10.f * b2_epsilon;
    // Points from this collider towards the other. Skipped on overlap, where best may be zero and
    // the division would fail.
    if (!r.isOverlapped) r.normal = (r.pointB - r.pointA) / best;
    return r;
}

}  // namespace veka
