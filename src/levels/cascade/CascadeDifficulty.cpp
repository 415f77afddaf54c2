/*
 * Uses the mode's number as the index into both speed tables; a table too short for the mode
 * leaves its animators' speed as it was.
 */
#include "levels/cascade/CascadeDifficulty.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace veka {

void CascadeDifficulty::Apply(DifficultyMode m) {
    const auto mode = size_t(m);
    const bool explosive = m != DifficultyMode::ELITE;
    if (mode < targetsSpeed.size())
        for (const Ref<Animator>& a : targetsAnimation)
            if (a) a->speed = targetsSpeed[mode];
    if (mode < cordeSpeed.size())
        if (Animator* rope = cordeAnimation.Get()) rope->speed = cordeSpeed[mode];
    // Both jars follow one flag in opposite senses.
    if (GameObject* jar = explosiveJarre.Get()) jar->SetActive(explosive);
    if (GameObject* jar = normalJarre.Get()) jar->SetActive(!explosive);
}

}  // namespace veka
