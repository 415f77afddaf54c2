/*
 * Adds a ghost trail and self-hiding to the base transitions. The overrides repeat the base
 * guards, because an ignored call would otherwise still drive the trail.
 */
#include "targets/Target2D.h"

#include "platform/core/GameObject.h"
#include "targets/SlowMotion.h"

namespace veka {

void Target2D::Appear() {
    if (_isAppear) return;
    Target::Appear();
    if (_ghostEffect && SlowMotion::isPlaying.value()) _ghostEffect->Appear();
}

void Target2D::Disappear() {
    if (_isDisappear) return;
    Target::Disappear();
    if (_ghostEffect && SlowMotion::isPlaying.value()) _ghostEffect->Disappear();
    InterfaceRef<IGhostTrail> ghost = _ghostEffect;
    Ref<GameObject> self(gameObject());
    // Holds references instead of `this` and tests each when the disappearance ends.
    AtEndOfDisappearance([ghost, self] {
        if (ghost) ghost->Clear();
        if (self) self->SetActive(false);
    });
}

}  // namespace veka
