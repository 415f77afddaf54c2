#include "menus/NewGameVersusPopup.h"

#include "kit/ButtonState.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "tournament/GameManager.h"

namespace veka {

void NewGameVersusPopup::WhenHidden(std::function<void()> action) {
    ButtonState* state = _statePopup.Get();
    if (!state) {
        // Without its relay the popup has nothing to wait for.
        Hide();
        action();
        return;
    }
    state->_endDesappear.RemoveAllListeners();
    state->_endDesappear.AddListener(std::move(action));
    Hide();
}

void NewGameVersusPopup::Continue() {
    WhenHidden([] {
        if (GameManager* game = GameManager::Instance()) game->RunVersusLoadGame();
    });
}

void NewGameVersusPopup::New() {
    Ref<Animator> menu = _continueTransition;
    WhenHidden([menu] {
        if (menu) menu->SetTrigger("GoGame");
        if (GameManager* game = GameManager::Instance()) game->RunVersusNewGame();
    });
}

void NewGameVersusPopup::ReleaseVersusButton() {
    if (Button* button = versusButton.Get()) button->SetInteractable(true);
}

void NewGameVersusPopup::Revert() {
    Hide();
    ReleaseVersusButton();
}

void NewGameVersusPopup::DequeueNavigation() {
    Popup::DequeueNavigation();
    ReleaseVersusButton();
}

}  // namespace veka
