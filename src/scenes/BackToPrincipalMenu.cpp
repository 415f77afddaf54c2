/*
 * Drops the back action when there is no LevelManager or its current level is not CHARACTER.
 */
#include "scenes/BackToPrincipalMenu.h"

namespace veka {

void BackToPrincipalMenu::DequeueNavigation() {
    LevelManager* loader = LevelManager::Instance();
    if (loader && loader->GetCurrentLevel() == Level::CHARACTER) NavigationScene::DequeueNavigation();
}

}  // namespace veka
