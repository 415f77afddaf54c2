/*
 * Drives the ghost trail on both transitions whenever its component is enabled, whether or not
 * slow motion plays.
 */
#include "targets/TargetLife3D.h"

namespace veka {

void TargetLife3D::Appear() {
    if (_isAppear) return;
    TargetLife::Appear();
    if (GhostOn()) _ghostEffect->Appear();
}

void TargetLife3D::Disappear() {
    if (_isDisappear) return;
    TargetLife::Disappear();
    if (GhostOn()) _ghostEffect->Disappear();
}

}  // namespace veka
