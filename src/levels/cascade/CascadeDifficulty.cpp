/*
 * Gives the target paths and the rope their speeds for the mode and swaps the two jars, so that
 * one of them is active at a time.
 */
#include "levels/cascade/CascadeDifficulty.h"

#include "platform/core/GameObject.h"
#include "targets/ScriptedPath.h"

namespace veka {

void CascadeDifficulty::Apply(DifficultyMode m) {
    const auto mode = size_t(m);
    const bool explosive = m != DifficultyMode::ELITE;
    // A table too short for the mode leaves the speeds as they are.
    if (mode < targetsSpeed.size())
        for (const Ref<ScriptedPath>& path : targetsAnimation)
            if (path) path->SetSpeed(targetsSpeed[mode]);
    if (mode < cordeSpeed.size())
        if (ScriptedPath* rope = cordeAnimation.Get()) rope->SetSpeed(cordeSpeed[mode]);
    if (GameObject* jar = explosiveJarre.Get()) jar->SetActive(explosive);
    if (GameObject* jar = normalJarre.Get()) jar->SetActive(!explosive);
}

}  // namespace veka
