/*
 * Updates the number on each call, but takes one pause hold per announcement and gives it back on
 * hide.
 */
#include "popups/NewLuckyCardPopup.h"

#include <string>

#include "mission/GameplayManager.h"
#include "platform/ui/Text.h"

namespace veka {

void NewLuckyCardPopup::NewLuckyCardDisplay(int value) {
    if (Text* text = luckyCardText.Get()) text->text = std::to_string(value);
    // Found again while announced: one announcement, one close.
    if (_shown) return;
    _shown = true;
    if (GameplayManager* mission = GameplayManager::Current()) {
        oldStatePause = mission->IsPaused();
        mission->HoldPause();
        // Remembered so that the release goes to the mission that was held, even if another has
        // become current.
        _mission = Ref<GameplayManager>(mission);
    }
    Display();
}

void NewLuckyCardPopup::_hide() {
    // A hide without a display, or a second hide, must not release a hold.
    if (_shown) {
        _shown = false;
        if (GameplayManager* mission = _mission.Get()) mission->ReleasePause();
        _mission.Reset();
    }
    Popup::_hide();
}

}  // namespace veka
