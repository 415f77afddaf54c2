/*
 * Hands the mode's speed to the walkers' manager; a mode beyond the table changes nothing.
 */
#include "levels/mercenaire/MercenaireDifficulty.h"

namespace veka {

void MercenaireDifficulty::Apply(DifficultyMode mode) {
    const auto m = size_t(mode);
    if (ITargetSpeed* manager = mercenaireManager.Get(); manager && m < _speedTargets.size())
        manager->SetTargetSpeed(_speedTargets[m]);
}

}  // namespace veka
