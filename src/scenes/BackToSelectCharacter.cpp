/*
 * Returns to character selection until a player has played, or whenever onceStarted is unset;
 * otherwise loads onceStarted. Without a GameManager it does nothing.
 */
#include "scenes/BackToSelectCharacter.h"

#include "scenes/LevelManager.h"
#include "tournament/GameManager.h"

namespace veka {

void BackToSelectCharacter::DequeueNavigation() {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    if (!game->AtLeastOnePlayerPlayed() || !onceStarted) {
        game->BackToSelectCharacter();
        return;
    }
    if (LevelManager* loader = LevelManager::Instance()) loader->RunLevel(*onceStarted, loadType, false);
}

}  // namespace veka
