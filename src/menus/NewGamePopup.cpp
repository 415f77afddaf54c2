/*
 * Starts a new single game, with a warning first unless the player has turned it off.
 * NewGameDisplay chooses between the popup and an immediate start. Continue saves the choice and
 * leaves the start waiting on the popup's relay; Revert cancels that wait.
 */
#include "menus/NewGamePopup.h"

#include "common/PreferenceKeys.h"
#include "kit/ButtonState.h"
#include "platform/animation/Animator.h"
#include "platform/services/Preferences.h"
#include "platform/ui/Toggle.h"
#include "tournament/GameManager.h"

namespace veka {

void NewGamePopup::Start() {
    const char* key = PreferenceKeys::WarningNewSingleGame;
    const bool stored = Preferences::HasKey(key);
    // With nothing stored, the default only sets the box: `_neverDisplay` stays false, so the
    // warning still appears until the player continues with the box ticked.
    _neverDisplay = stored && Preferences::GetInt(key) == 1;
    if (Toggle* toggle = _toggleNeverDisplay.Get()) toggle->SetIsOnWithoutNotify(stored ? _neverDisplay : _defaultNeverDisplay);
}

void NewGamePopup::NewGameDisplay() {
    if (_neverDisplay) ForceContinue();
    else Display();
}

void NewGamePopup::ForceContinue() {
    if (GameManager* game = GameManager::Instance()) game->RunSingleNewGame();
    if (Animator* menu = _continueTransition.Get()) menu->SetTrigger("GoGame");
}

void NewGamePopup::Continue() {
    _neverDisplay = _toggleNeverDisplay && _toggleNeverDisplay->isOn();
    PreferenceKeys::SetYesNo(PreferenceKeys::WarningNewSingleGame, _neverDisplay);
    Ref<Animator> menu = _continueTransition;
    auto start = [menu] {
        if (menu) menu->SetTrigger("GoGame");
        if (GameManager* game = GameManager::Instance()) game->RunSingleNewGame();
    };
    ButtonState* state = _statePopup.Get();
    if (!state) {
        // Without its relay the popup has nothing to wait for.
        Hide();
        start();
        return;
    }
    // Once: a later disappearance starts nothing.
    Ref<ButtonState> relay(state);
    // Drops a start left by an earlier Continue, so that two do not run.
    state->_endDesappear.RemoveAllListeners();
    state->_endDesappear.AddListener([relay, start] {
        if (relay) relay->_endDesappear.RemoveAllListeners();
        start();
    });
    // Hide comes after the listener is in place, because a popup without an animation controller
    // can finish hiding within this call.
    Hide();
}

void NewGamePopup::Revert() {
    // Without this, hiding could set off a start that is still waiting.
    if (ButtonState* state = _statePopup.Get()) state->_endDesappear.RemoveAllListeners();
    Hide();
}

}  // namespace veka
