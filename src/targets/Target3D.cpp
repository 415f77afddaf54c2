/*
 * Adds a slow-motion ghost trail to a target with health and deactivates its object once the
 * disappearance ends.
 */
#include "targets/Target3D.h"

#include "platform/core/GameObject.h"
#include "targets/SlowMotion.h"

namespace veka {

void Target3D::Appear() {
    if (_isAppear) return;
    TargetLife::Appear();
    if (!_ghostEffect) return;
    // Reappearing cancels the pending action that clears the trail, so outside slow motion old
    // copies are dropped here.
    if (SlowMotion::isPlaying.value()) _ghostEffect->Appear();
    else _ghostEffect->Clear();
}

void Target3D::Disappear() {
    if (_isDisappear) return;
    TargetLife::Disappear();
    if (_ghostEffect && SlowMotion::isPlaying.value()) _ghostEffect->Disappear();
    InterfaceRef<IGhostTrail> ghost = _ghostEffect;
    Ref<GameObject> self(gameObject());
    AtEndOfDisappearance([ghost, self] {
        if (ghost) ghost->Clear();
        if (self) self->SetActive(false);
    });
}

}  // namespace veka
