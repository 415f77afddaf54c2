#pragma once
#include "platform/core/Ref.h"
#include "popups/Popup.h"

namespace veka {

class Animator;
class ButtonState;
class Toggle;

/// Warns before a new tournament replaces the stored one; the player may ask never to see it again
/// (the preference "WarningNewSingleGame").
class NewGamePopup : public Popup {
public:
    Ref<Toggle> _toggleNeverDisplay;
    /// The box's state while nothing is stored.
    bool _defaultNeverDisplay = false;
    bool _neverDisplay = false;
    /// The menu's animator ("GoGame").
    Ref<Animator> _continueTransition;
    /// The popup's animation points; its end of disappearing starts the game.
    Ref<ButtonState> _statePopup;

    void Start() override;

    /// Shows the warning, or starts at once when the player asked never to see it.
    void NewGameDisplay();
    /// Starts a new tournament, then plays the menu's "GoGame".
    void ForceContinue();
    /// Stores the box, hides the popup, then plays "GoGame" and starts a new tournament.
    void Continue();
    /// Hides the popup; nothing is stored.
    void Revert();
};

}  // namespace veka
