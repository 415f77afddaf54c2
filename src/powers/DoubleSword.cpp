/*
 * Raises the swipe gesture's limit to two while the power plays and puts it back to one on reload.
 * Playing also brings up the tutorial for a player who has not seen it.
 */
#include "powers/DoubleSword.h"

#include "gestures/SlideSwipeGesture.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "tournament/GameManager.h"
#include "tournament/Player.h"

namespace veka {

namespace {
// Without a game manager or a current player the tutorial counts as not seen, so it is shown.
bool SwordTutorialSeen() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return false;
    std::shared_ptr<Player> player = gm->GetCurrentPlayer();
    return player && player->isTutorialViewOnCompetition(MissionType::SWORD);
}
}  // namespace

void DoubleSword::Reload() {
    SpecialPower::Reload();
    if (_slideSwipeGesture) _slideSwipeGesture->MaxSwipe(1);
}

void DoubleSword::PlayAction() {
    SpecialPower::PlayAction();
    if (_slideSwipeGesture) _slideSwipeGesture->MaxSwipe(2);
    if (_animatorTutorialDoubleSword && !SwordTutorialSeen()) {
        _animatorTutorialDoubleSword->gameObject()->SetActive(true);
        _animatorTutorialDoubleSword->SetTrigger("Appear");
    }
}

}  // namespace veka
