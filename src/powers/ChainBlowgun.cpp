/*
 * Starts the volley as soon as the power plays and shoots each dart along a screen ray towards the
 * target's projected position.
 */
#include "powers/ChainBlowgun.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "throwing/ProjectileManager2D.h"

namespace veka {

namespace {
const std::string kThrowSpecial = "ThrowSpecial";
}  // namespace

void ChainBlowgun::PlayAction() {
    SpecialPower::PlayAction();
    StartVolley();
}

void ChainBlowgun::FireShot(Transform& target) {
    ProjectileManager2D* launcher = ProjectileManager2D::Instance();
    const Camera* camera = Camera::main();
    if (!launcher || !camera) return;
    // On a 1080 pixel wide screen this is (540, 0), at the depth of the near clip plane.
    const Vector3 start(float(Screen::width) * 0.5f, 0.f, camera->nearClipPlane);
    launcher->ThrowProjectileRay(start, camera->WorldToScreenPoint(target.position()), nullptr, kThrowSpecial, maskOfTarget);
}

}  // namespace veka
