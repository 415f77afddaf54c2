/*
 * Points the hand at the character selection in a versus game, placing it before the animation is
 * triggered so that it appears on its target.
 */
#include "mission/VersusTutorial.h"

#include "mission/MissionContext.h"
#include "platform/core/GameObject.h"
#include "platform/animation/Animator.h"

namespace veka {

void VersusTutorial::RunTuto() {
    if (!MissionContext::Versus()) return;
    gameObject()->SetActive(true);
    if (handTransform && selectCharaterTransform) handTransform->SetPosition(selectCharaterTransform->position());
    if (handAnimator) handAnimator->SetTrigger("Appear");
}

}  // namespace veka
