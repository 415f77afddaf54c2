#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace veka {

class Transform;

/// Holds an object's world rotation at the one it was created with (or the identity), whatever its parents do.
class KeepStartRotate : public Component {
public:
    Ref<Transform> _transform;
    bool fixOnIdentity = false;
    Quaternion startRotate{1, 0, 0, 0};

    void Awake() override;
    void Update() override;
};

}  // namespace veka
