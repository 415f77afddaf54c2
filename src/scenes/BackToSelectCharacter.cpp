/*
 * Hands the back action to GameManager and skips the base class; without a GameManager nothing
 * happens.
 */
#include "scenes/BackToSelectCharacter.h"

#include "tournament/GameManager.h"

namespace veka {

void BackToSelectCharacter::DequeueNavigation() {
    if (GameManager* game = GameManager::Instance()) game->BackToSelectCharacter();
}

}  // namespace veka
