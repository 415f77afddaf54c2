/*
 * Init sets the shot animator's SpeedCharge parameter to the configured multiplier.
 */
#include "mission/BlackstormWeakness.h"

#include "platform/animation/Animator.h"

namespace veka {

void BlackstormWeakness::Init() {
    if (buttonShotAnimator) buttonShotAnimator->SetFloat("SpeedCharge", speedMultiplierJauge);
}

}  // namespace veka
