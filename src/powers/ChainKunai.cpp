/*
 * Starts a volley when the power plays, then throws one homing kunai for each target handed to
 * `FireShot`.
 */
#include "powers/ChainKunai.h"

#include "gestures/KunaiSwipeGestureManager.h"
#include "platform/core/Transform.h"
#include "platform/render/Screen.h"
#include "throwing/ProjectileManager.h"

namespace veka {

void ChainKunai::PlayAction() {
    SpecialPower::PlayAction();
    StartVolley();
}

void ChainKunai::FireShot(Transform& target) {
    ProjectileManager* launcher = ProjectileManager::Instance();
    const KunaiSwipeGestureManager* swipe = KunaiSwipeGestureManager::Instance();
    if (!launcher || !swipe) return;
    // A target with a parent is followed through that parent, with its local position as the
    // offset; one without is followed directly, offset zero.
    Transform* aim = target.parent() ? target.parent() : &target;
    const Vector3 local = target.parent() ? target.localPosition() : Vector3(0, 0, 0);
    const Vector3 start = swipe->GetStartThrow(Vector2(float(Screen::width / 2), 0.f));
    launcher->Throw(start, aim, ThrowType::HOMING, nullptr, local, true);
}

}  // namespace veka
