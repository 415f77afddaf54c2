#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace veka {

class Collider;
class Collider2D;
class Transform;

/// Drops an object at a random point of a box that lies inside any of some 2D shapes (the last of 101
/// draws when none does).
class RandomPositionInCollider : public Component {
public:
    static constexpr int kMaxDraws = 101;

    Ref<Collider> _bounds;
    /// Used when `_bounds` is absent.
    Ref<Collider2D> _bounds2D;
    std::vector<Ref<Collider2D>> _collidersToTest;
    Ref<Transform> myTransform;
    /// Places the object when the component starts (once the shapes are in the physics world).
    bool randomiseOnStart = false;

    RandomPositionInCollider() { DisableFrameHooks(); }

    void Start() override;
    void RandomisePosition();
    bool isInsideColliders2D(const Vector2& point) const;
};

}  // namespace veka
