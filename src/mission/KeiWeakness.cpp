#include "mission/KeiWeakness.h"

#include "mission/JaugeManager.h"
#include "platform/animation/Animator.h"

namespace veka {

void KeiWeakness::Init() {
    if (JaugeManager* jauge = FindFirst<JaugeManager>(); jauge && jauge->animator)
        jauge->animator->SetFloat("Speed", speedMultiplierJaugeBlow);
    // The blowgun swipe input is not part of the game yet: its breath range is left to it.
}

}  // namespace veka
