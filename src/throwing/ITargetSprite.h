#pragma once
#include "platform/core/Math.h"

namespace veka {

class Transform;

/// A sprite target as a sprite projectile reaches it.
class ITargetSprite {
public:
    virtual ~ITargetSprite() = default;
    virtual bool IsDead() const = 0;
    /// Whether the target's exact shape contains (point.x, point.y).
    virtual bool OverlapPoint(const Vector3& point) const = 0;
    /// The point of the exact shape closest to (point.x, point.y).
    virtual Vector3 GetClosetPoint(const Vector3& point) const = 0;
    /// Where sprite projectiles land on it, or none.
    virtual Transform* ImpactTarget() const = 0;
    virtual Transform* MainTransform() const = 0;
    virtual void Hit() = 0;
};

}  // namespace veka
