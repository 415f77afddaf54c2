/*
 * Applies two mode tables: the walkers' animation speed, and the manager's interval between two
 * walkers.
 */
#include "levels/samourai/SamouraiDifficulty.h"

#include "levels/samourai/SamouraiManager.h"
#include "platform/animation/Animator.h"

namespace veka {

void SamouraiDifficulty::Apply(DifficultyMode m) {
    const auto mode = size_t(m);
    if (mode < _speedTargets.size())
        for (const Ref<Animator>& animator : _animatorTargets)
            if (animator) animator->speed = _speedTargets[mode];
    // The tables are bounds-checked separately, so a short one skips just its own setting.
    if (mode >= _intervalSpeedTargets.size()) return;
    if (auto* manager = dynamic_cast<SamouraiManager*>(gamePlayManager.Get()))
        manager->SecondBetweenInvokeTarget(_intervalSpeedTargets[mode]);
}

}  // namespace veka
