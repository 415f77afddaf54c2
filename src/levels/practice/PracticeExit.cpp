/*
 * Claims Back at mission end outside a tournament, then answers it by leaving through the gameplay
 * controller.
 */
#include "levels/practice/PracticeExit.h"

#include "mission/GameplayManager.h"
#include "scenes/NavigationManager.h"

namespace veka {

void PracticeExit::OnMissionEnd() {
    if (gameplay && !gameplay->InTournament()) NavigationManager::SetDefaultNavigation(this);
}

void PracticeExit::DequeueNavigation() {
    if (gameplay) gameplay->GoToMission();
}

}  // namespace veka
