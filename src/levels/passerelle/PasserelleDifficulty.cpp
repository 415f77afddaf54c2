/*
 * Writes the chosen mode's entry of bonusTimes into the hourglass's AddTimeOnHit; a missing
 * hourglass, component or entry leaves the seconds unchanged.
 */
#include "levels/passerelle/PasserelleDifficulty.h"

#include "platform/core/GameObject.h"
#include "targets/AddTimeOnHit.h"
#include "targets/ImpactScore.h"

namespace veka {

void PasserelleDifficulty::Apply(DifficultyMode m) {
    const auto mode = size_t(m);
    ImpactScore* hourglass = sablierImpact.Get();
    if (!hourglass || mode >= bonusTimes.size()) return;
    if (auto* bonus = hourglass->GetComponent<AddTimeOnHit>()) bonus->seconds = bonusTimes[mode];
}

}  // namespace veka
