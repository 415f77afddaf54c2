#include "popups/NewLuckyCardPopup.h"

#include <string>

#include "mission/GameplayManager.h"
#include "platform/ui/Text.h"

namespace veka {

void NewLuckyCardPopup::NewLuckyCardDisplay(int value) {
    if (GameplayManager* mission = GameplayManager::Current()) {
        oldStatePause = mission->IsPaused();
        // Pausing twice would make the mission remember a time scale of 0 to resume with.
        if (!oldStatePause) mission->SetPause(true);
    }
    if (Text* text = luckyCardText.Get()) text->text = std::to_string(value);
    Display();
}

void NewLuckyCardPopup::_hide() {
    if (GameplayManager* mission = GameplayManager::Current(); mission && mission->IsPaused() != oldStatePause)
        mission->SetPause(oldStatePause);
    Popup::_hide();
}

}  // namespace veka
