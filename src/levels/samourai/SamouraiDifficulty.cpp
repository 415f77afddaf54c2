/*
 * Sets the walkers' path speed and the interval between two walkers from two tables indexed by the
 * mode's number.
 */
#include "levels/samourai/SamouraiDifficulty.h"

#include "levels/samourai/SamouraiManager.h"
#include "targets/ScriptedPath.h"

namespace veka {

void SamouraiDifficulty::Apply(DifficultyMode m) {
    const auto mode = size_t(m);
    if (mode < _speedTargets.size())
        for (const Ref<ScriptedPath>& path : _animatorTargets)
            if (path) path->SetSpeed(_speedTargets[mode]);
    // A table too short for the mode leaves the present value alone.
    if (mode >= _intervalSpeedTargets.size()) return;
    if (auto* manager = dynamic_cast<SamouraiManager*>(gamePlayManager.Get()))
        manager->SecondBetweenInvokeTarget(_intervalSpeedTargets[mode]);
}

}  // namespace veka
