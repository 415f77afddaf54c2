/*
 * Runs the versus question's choices after its panel has gone. `Continue` and `New` pass an action
 * to `WhenHidden`, which parks it as the relay's only listener for the end of disappearing and
 * then hides the popup. `Revert` and Back drop a parked action, so a dismissed question starts no
 * game.
 */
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
    // Once: a later disappearance (the question shown again and dismissed) starts nothing.
    Ref<ButtonState> relay(state);
    // Clears an action parked by an earlier choice: with two choices made while the popup hides,
    // the last one runs.
    state->_endDesappear.RemoveAllListeners();
    state->_endDesappear.AddListener([relay, action = std::move(action)] {
        if (relay) relay->_endDesappear.RemoveAllListeners();
        action();
    });
    Hide();
}

void NewGameVersusPopup::DropPending() {
    if (ButtonState* state = _statePopup.Get()) state->_endDesappear.RemoveAllListeners();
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
    // Comes before `Hide`, whose disappearance would otherwise run the parked action.
    DropPending();
    Hide();
    ReleaseVersusButton();
}

void NewGameVersusPopup::DequeueNavigation() {
    DropPending();
    Popup::DequeueNavigation();
    ReleaseVersusButton();
}

}  // namespace veka
