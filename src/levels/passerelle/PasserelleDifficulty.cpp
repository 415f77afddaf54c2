/*
 * Turns a trigger of the hourglass's scorer into extra seconds for the running mission, the amount
 * being picked once by difficulty mode.
 */
#include "levels/passerelle/PasserelleDifficulty.h"

#include "levels/passerelle/PasserelleManager.h"
#include "targets/ImpactScore.h"

namespace veka {

void PasserelleDifficulty::Apply(DifficultyMode m) {
    const auto mode = size_t(m);
    ImpactScore* hourglass = sablierImpact.Get();
    // A mode beyond the list wires nothing.
    if (!hourglass || mode >= bonusTimes.size()) return;
    const float seconds = bonusTimes[mode];
    hourglass->OnTrigger.AddWiredListener(Ref<Object>(this), [seconds](Transform*) {
        if (PasserelleManager* manager = PasserelleManager::Instance()) manager->BonusTime(seconds);
    });
}

}  // namespace veka
