/*
 * Kills through the life component when there is one, dealing `maxHealth` as damage, and otherwise
 * marks the target dead directly.
 */
#include "targets/DieOnHit.h"

#include "platform/core/GameObject.h"
#include "targets/TargetLife.h"

namespace veka {

void DieOnHit::OnHitReport(const HitReport&, GameplayManager&) {
    if (auto* life = GetComponent<TargetLife>()) {
        life->Hit(life->maxHealth);
        return;
    }
    if (auto* target = GetComponent<Target>()) target->Dead();
}

}  // namespace veka
