/*
 * Casts the marker's screen position through the main camera onto the aiming surfaces and turns
 * the object to the point met. Update repeats the cast when the marker has moved since the
 * position it last handled.
 */
#include "targets/LookTarget.h"

#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Ray.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace veka {

void LookTarget::Awake() {
    if (!_transform) _transform = Ref<Transform>(transform());
}

Vector3 LookTarget::GetWorldPositionOnPlane(const Vector3& screenPosition, float offsetY) const {
    Camera* camera = Camera::main();
    if (!camera) return Vector3(0.f);
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(screenPosition), hit, 1000.f, projectionPlane))
        return Vector3(0.f);
    // The offset shrinks as the surface tilts: with an up of y 0.5, an offset of 2 raises the
    // point by 1.
    const float up = hit.transform ? hit.transform->up().y : 1.f;
    return hit.point + Vector3(0.f, offsetY * up, 0.f);
}

void LookTarget::Update() {
    if (!target || !_transform) return;
    const Vector3 marker(target->GetScreenPosition(), 0.f);
    if (marker == lastPositionScreen) return;
    const Vector3 aim = GetWorldPositionOnPlane(marker, 0.f);
    lastPositionScreen = marker;
    // A point at the object's own position gives no direction to face, so the rotation is kept.
    if (glm::length(aim - _transform->position()) > 1e-5f) _transform->LookAt(aim);
}

}  // namespace veka
