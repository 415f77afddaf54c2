#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/ColliderDistance2D.h"

class b2Body;
class b2Fixture;

namespace veka {

class CompositeCollider2D;
class PhysicsWorld2D;
class Rigidbody2D;
struct ShapeList2D;

/// Base of the 2D colliders: shapes in the object's XY plane (its Z rotation and XY scale apply) that
/// follow the transform while the component is enabled and its object active.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool value);
    Vector2 offset() const { return offset_; }
    void SetOffset(const Vector2& o);
    /// Merged into the `CompositeCollider2D` of the same object instead of standing alone.
    bool usedByComposite() const { return usedByComposite_; }
    void SetUsedByComposite(bool value);

    /// World box around the shapes (z: the object's depth, no thickness).
    Bounds bounds() const;
    bool OverlapPoint(const Vector2& point) const;
    /// The point of the collider nearest to `point`; `point` itself when it lies inside.
    Vector2 ClosestPoint(const Vector2& point) const;
    ColliderDistance2D Distance(const Collider2D& other) const;
    Rigidbody2D* attachedRigidbody() const { return body_; }
    /// The composite this collider is merged into, if any.
    CompositeCollider2D* composite() const;
    bool registered() const { return world_ != nullptr; }
    /// The collider that queries report for this one (its composite when merged).
    const Collider2D& reported() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider2D();
    /// The shapes in the object's local frame, offset included, scaled by `scale`.
    virtual void BuildShapes(ShapeList2D& out, const Vector2& scale) const = 0;
    /// Rebuilds the fixtures after a change of geometry.
    void ShapeChanged();

private:
    friend class PhysicsWorld2D;
    friend class CompositeCollider2D;

    bool isTrigger_ = false;
    bool usedByComposite_ = false;
    Vector2 offset_{0, 0};

    PhysicsWorld2D* world_ = nullptr;
    int index_ = -1;
    Rigidbody2D* body_ = nullptr;
    b2Body* ownBody_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    Vector2 syncedPosition_{0, 0};
    float syncedAngle_ = 0.f;
    Vector2 syncedScale_{1, 1};
};

}  // namespace veka
