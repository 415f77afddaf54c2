#include "levels/shared/ScreenProxy2D.h"

#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"

namespace veka {

void ScreenProxy2D::Start() {
    const Camera* camera = Camera::main();
    if (!follow || !camera) return;
    // Sized once: the followed object moves at its depth, so its size on the screen stays.
    const float depth = glm::dot(follow->position() - camera->viewPosition(), camera->transform()->forward());
    const Vector2 size = depth > 0.f ? worldSize * (camera->nearClipPlane / depth) : worldSize;
    if (shape) shape->SetSize(size);
    if (catchArea) catchArea->SetSize(size * catchFactor);
    LateUpdate();
}

void ScreenProxy2D::LateUpdate() {
    const Camera* camera = Camera::main();
    if (!follow || !camera) return;
    Vector3 screen = camera->WorldToScreenPoint(follow->position());
    screen.z = camera->nearClipPlane;
    const Vector3 at = camera->ScreenToWorldPoint(screen);
    // Moved only when it really moves: the 2D world re-places a shape at every change.
    if (glm::length(at - placed_) < 1e-6f) return;
    placed_ = at;
    transform()->SetPosition(at);
}

}  // namespace veka
