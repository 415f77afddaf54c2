/*
 * Requests the first level. The introduction is requested at once; with skipIntro set, a routine
 * first waits for the sign-in attempt to end and then requests the main menu.
 */
#include "scenes/FirstScene.h"

#include "scenes/LevelManager.h"
#include "services/GameServicesManager.h"

namespace veka {

namespace {
bool SignInAttemptEnded() {
    const GameServicesManager* services = GameServicesManager::Instance();
    // A missing services manager counts as ended, so the wait cannot hang.
    return !services || services->IsTryToConnect();
}
}  // namespace

void FirstScene::Start() {
    if (skipIntro) {
        StartRoutine(OpenMainMenu());
        return;
    }
    if (LevelManager* loader = LevelManager::Instance()) loader->RunLevel(Level::INTRO, LoadType::NORMAL, false);
}

Routine FirstScene::OpenMainMenu() {
    if (!SignInAttemptEnded()) co_await WaitUntil(SignInAttemptEnded);
    if (LevelManager* loader = LevelManager::Instance()) loader->RunLevel(Level::MAIN, LoadType::NORMAL, false);
}

}  // namespace veka
