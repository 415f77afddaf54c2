/*
 * Moves a ninja one stride at each "EndStep" animation event until its step count is used up, then
 * tells the manager at most once, since later events return before they are counted.
 */
#include "levels/surveillance/SurveillanceNinja.h"

#include "levels/surveillance/SurveillanceManager.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/core/Transform.h"

namespace veka {

void SurveillanceNinja::RegisterAnimationEvents() {
    AnimationEvents::Register<SurveillanceNinja>("EndStep", &SurveillanceNinja::EndStep);
}

void SurveillanceNinja::EndStep() {
    if (Arrived()) return;
    ++_stepsDone;
    Transform* t = transform();
    t->SetLocalPosition(t->localPosition() + Vector3(stride, 0.f, 0.f));
    onStep.Invoke();
    if (!Arrived()) return;
    if (SurveillanceManager* manager = SurveillanceManager::Instance()) manager->NinjaArrived();
}

}  // namespace veka
