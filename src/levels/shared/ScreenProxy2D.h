#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace veka {

class BoxCollider2D;
class Transform;

/// Keeps this object where `follow` shows on the screen, at the main camera's near plane, with 2D boxes the
/// size `follow`'s extent shows there, so that they stand for `follow` to the screen-space throws (sprite
/// projectiles test points at the near plane).
class ScreenProxy2D : public Component {
public:
    Ref<Transform> follow;
    /// The world extent around `follow` that the boxes stand for.
    Vector2 worldSize{1, 1};
    /// Sized to `worldSize` and to `worldSize` × `catchFactor`.
    Ref<BoxCollider2D> shape;
    Ref<BoxCollider2D> catchArea;
    float catchFactor = 1.3f;

    void Start() override;
    void LateUpdate() override;

private:
    Vector3 placed_{0, 0, 0};
};

}  // namespace veka
