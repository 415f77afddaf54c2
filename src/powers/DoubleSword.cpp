/*
 * Raises the swipe gesture's limit from one to two when the power triggers, and brings it back to
 * one on Reload. Triggering also brings up the tutorial animation unless the current player has
 * already seen it.
 */
#include "powers/DoubleSword.h"

#include "gestures/SlideSwipeGesture.h"
#include "mission/MissionContext.h"
#include "tournament/Player.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace veka {

namespace {
// With no current player this is false, so the tutorial still appears.
bool SwordTutorialSeen() {
    std::shared_ptr<Player> player = MissionContext::CurrentPlayer();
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
