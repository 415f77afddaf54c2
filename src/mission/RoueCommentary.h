#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace veka {

class Animator;
class Transform;

/// Rotates through a fixed set of animated remarks placed at world positions.
class RoueCommentary : public Component {
public:
    float _duringDisplay = 2.f;
    /// The remark objects, each with an animator taking "Appear" and "Disappear".
    std::vector<Ref<GameObject>> commentaries;
    Vector2 offset{0, 0};
    int current_id = 0;

    RoueCommentary() { DisableFrameHooks(); }

    void Start() override;
    void Display(Transform* worldTransform);

private:
    Routine DisappearAfter(Ref<GameObject> remark, float seconds);
};

}  // namespace veka
