/*
 * Awake records the rotation once and Update writes it, or the identity, back each frame,
 * overwriting whatever changed it in between.
 */
#include "effects/KeepStartRotate.h"

#include "platform/core/Transform.h"

namespace veka {

void KeepStartRotate::Awake() {
    if (!_transform) _transform = Ref<Transform>(transform());
    startRotate = _transform->rotation();
}

void KeepStartRotate::Update() {
    if (_transform) _transform->SetRotation(fixOnIdentity ? Quaternion(1, 0, 0, 0) : startRotate);
}

}  // namespace veka
