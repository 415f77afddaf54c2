/*
 * Applies the handicap once, in Init, to the first gauge and the first blowgun input found; an
 * absent one is skipped.
 */
#include "mission/KeiWeakness.h"

#include "mission/JaugeManager.h"
#include "platform/animation/Animator.h"

namespace veka {

void KeiWeakness::Init() {
    if (JaugeManager* jauge = FindFirst<JaugeManager>(); jauge && jauge->animator)
        jauge->animator->SetFloat("Speed", speedMultiplierJaugeBlow);
    if (BreathInput* blowgun = FindFirst<BreathInput>()) blowgun->SetRangeBlowEnergy(rangeBlowEnergy);
}

}  // namespace veka
