/*
 * Hands the mode's playback speed to the ride's manager when both the manager and that entry
 * exist.
 */
#include "levels/wagonnet/WagonnetDifficulty.h"

#include "levels/wagonnet/WagonnetManager.h"

namespace veka {

void WagonnetDifficulty::Apply(DifficultyMode mode) {
    const auto m = size_t(mode);
    if (WagonnetManager* manager = wagonnetManager.Get(); manager && m < _speedScene.size())
        manager->SpeedLevel(_speedScene[m]);
}

}  // namespace veka
