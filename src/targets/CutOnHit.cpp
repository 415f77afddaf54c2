/*
 * Marks the target dead on the first hit, then counts down in `Update` before making it disappear.
 * Hits on a dead target are ignored, so they cannot restart the countdown.
 */
#include "targets/CutOnHit.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "targets/Target.h"

namespace veka {

void CutOnHit::OnHitReport(const HitReport&, GameplayManager&) {
    Target* target = GetComponent<Target>();
    if (!target || target->IsDead()) return;
    target->Dead(false);
    _left = seconds;
}

void CutOnHit::Update() {
    if (_left < 0.f) return;
    _left -= Time::deltaTime;
    if (_left > 0.f) return;
    _left = -1.f;
    if (Target* target = GetComponent<Target>()) target->Disappear();
}

}  // namespace veka
