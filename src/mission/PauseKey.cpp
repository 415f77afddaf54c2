/*
 * Polls the pause binding on each frame update and forwards a press to the mission controller, if
 * one is set.
 */
#include "mission/PauseKey.h"

#include "common/KeyBindings.h"
#include "mission/GameplayManager.h"

namespace veka {

void PauseKey::Update() {
    if (gameplay && Input::GetKeyDown(KeyBindings::Key(KeyBindings::Action::Pause))) gameplay->OpenPausePanel();
}

}  // namespace veka
