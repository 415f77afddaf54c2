/*
 * Wires the versus button along one of two routes. With a stored game a click opens the question
 * popup; otherwise the end of the press animation triggers the menu and starts a new game
 * directly.
 */
#include "menus/NewVersusGameGesture.h"

#include "kit/ButtonState.h"
#include "menus/NewGameVersusPopup.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "tournament/GameManager.h"

namespace veka {

void NewVersusGameGesture::HasLoadGame(bool value) {
    if (value) {
        Button* button = newGameButton.Get();
        if (!button) return;
        Ref<Button> self(button);
        Ref<NewGameVersusPopup> popup = newGamePopup;
        button->onClick.AddListener([self, popup] {
            // Tested before the button is disabled, because without a popup nothing would enable
            // it again.
            if (!popup) return;
            // Given back when the question is dismissed.
            if (self) self->SetInteractable(false);
            popup->NewGameDisplay();
        });
        return;
    }
    ButtonState* state = newGameButtonState.Get();
    if (!state) return;
    Ref<Animator> menu = menuGame;
    state->_endPressed.AddListener([menu] {
        if (menu) menu->SetTrigger("GoGame");
        if (GameManager* game = GameManager::Instance()) game->RunVersusNewGame();
    });
}

}  // namespace veka
