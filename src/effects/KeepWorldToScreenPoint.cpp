/*
 * Each frame projects the target's world position through the camera and moves this object's
 * RectTransform to the resulting x and y, dropping the depth.
 */
#include "effects/KeepWorldToScreenPoint.h"
#include "platform/core/GameObject.h"

namespace veka {

void KeepWorldToScreenPoint::Start() {
    if (!cameraToConvert) cameraToConvert = Camera::main();
    _element = GetComponent<RectTransform>();
}

void KeepWorldToScreenPoint::Update() {
    // Until camera, target and element are all present, the element stays where it is.
    if (!cameraToConvert || !targetTransform || !_element) return;
    const Vector3 point = cameraToConvert->WorldToScreenPoint(targetTransform->position());
    _element->SetScreenPosition({point.x, point.y});
}

}  // namespace veka
