/*
 * Passes the mode's run speed, if the table has one, to the guards' manager and removes bush
 * guards outside ELITE.
 */
#include "levels/surveillance/SurveillanceDifficulty.h"

namespace veka {

void SurveillanceDifficulty::Apply(DifficultyMode mode) {
    IRailGuards* manager = surveillanceManager.Get();
    if (!manager) return;
    const auto m = size_t(mode);
    if (m < _speedRail.size()) manager->SetSpeedTargetRail(_speedRail[m]);
    if (mode != DifficultyMode::ELITE) manager->RemoveTargetBush();
}

}  // namespace veka
