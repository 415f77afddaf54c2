/*
 * Reveals the versus hint: activates its object, moves the hand onto the selection and then
 * triggers its appearance; other game types leave everything untouched.
 */
#include "mission/VersusTutorial.h"

#include "platform/animation/Animator.h"
#include "tournament/GameManager.h"

namespace veka {

void VersusTutorial::RunTuto() {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->gameType != GameType::VERSUS) return;
    gameObject()->SetActive(true);
    if (handTransform && selectCharaterTransform) handTransform->SetPosition(selectCharaterTransform->position());
    if (handAnimator) handAnimator->SetTrigger("Appear");
}

}  // namespace veka
