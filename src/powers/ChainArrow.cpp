/*
 * Fires one homing arrow per shot of the volley. Listeners of `onShot` run first, so they hear of
 * the shot even when no launcher or `Bow` is there to throw the arrow.
 */
#include "powers/ChainArrow.h"

#include "platform/core/Transform.h"
#include "throwing/ProjectileManager.h"

namespace veka {

void ChainArrow::FireShot(Transform& target) {
    onShot.Invoke(&target);
    ProjectileManager* launcher = ProjectileManager::Instance();
    if (!launcher || !Bow) return;
    Transform* aim = target.parent() ? target.parent() : &target;
    const Vector3 local = target.parent() ? target.localPosition() : Vector3(0, 0, 0);
    launcher->Throw(Bow->position(), aim, ThrowType::HOMING, nullptr, local, true);
}

void ChainArrow::EndVolley() {
    onVolleyEnd.Invoke();
    Stop();
}

}  // namespace veka
