#pragma once
#include "mission/HitReport.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/events/Event.h"
#include "throwing/ITargetSprite.h"

namespace veka {

class Animator;
class ButtonState;
class Collider2D;
class CompositeCollider2D;
class Transform;

/// A flat target struck by sprite projectiles: an enlarged catch area and an exact shape.
class TargetSprite : public Component, public ITargetSprite {
public:
    /// Its tag selects the impact animation.
    Ref<Transform> mainTransform;
    Ref<Animator> animator;
    Ref<ButtonState> state;
    Ref<Collider2D> _helper;
    Ref<CompositeCollider2D> _colliderShape;
    Ref<Transform> _autoTarget;
    /// Where sprite projectiles land.
    Ref<Transform> _impactTarget;
    bool _hideColliderOnStart = false;
    /// How a strike counts for the mission (a major one on a dead target counts as a plain contact).
    HitClass hitClass = HitClass::MAJOR;

    Event<> _onAppear;
    Event<> _onDisappear;
    Event<> _onHit;
    Event<> _onDead;

    Transform* MainTransform() const override { return mainTransform.Get(); }
    Animator* GetAnimator() const;
    Transform* AutoTarget() const { return _autoTarget.Get(); }
    Transform* ImpactTarget() const override { return _impactTarget.Get(); }
    bool IsDead() const override { return _isDead; }

    void Start() override;
    /// A sprite projectile strikes it: reported to the mission, then `_onHit`.
    void Hit() override;
    virtual void Dead();
    virtual void Appear();
    virtual void Disappear();

    /// Whether the exact shape contains (point.x, point.y).
    bool OverlapPoint(const Vector3& point) const override;
    /// The point of the exact shape nearest to `point` (the point itself within 0.1 of the shape), at the main
    /// camera's near-clip distance.
    Vector3 GetClosetPoint(const Vector3& point) const override;

protected:
    bool _isDead = false;

private:
    void SetCollidersEnabled(bool value);
};

}  // namespace veka
