/*
 * Makes itself the default Back element in Start, after the manager's Awake has reset it; Back
 * then runs `backLevel`, or nothing without a LevelManager.
 */
#include "scenes/NavigationScene.h"

#include "scenes/NavigationManager.h"

namespace veka {

void NavigationScene::Start() { NavigationManager::SetDefaultNavigation(this); }
void NavigationScene::EnqueueNavigation() { NavigationManager::EnqueueNavigation(this); }

void NavigationScene::DequeueNavigation() {
    if (LevelManager* loader = LevelManager::Instance()) loader->RunLevel(backLevel, loadType, false);
}

}  // namespace veka
