#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class Animator;
class Button;
class ButtonState;
class NewGameVersusPopup;

/// The main menu's versus control: with a stored versus game it asks whether to continue it; without one,
/// the end of its press animation starts a new versus game.
class NewVersusGameGesture : public Component {
public:
    Ref<Button> newGameButton;
    Ref<ButtonState> newGameButtonState;
    Ref<NewGameVersusPopup> newGamePopup;
    /// The menu's animator ("GoGame").
    Ref<Animator> menuGame;

    NewVersusGameGesture() { DisableFrameHooks(); }

    /// Bound to the save component's `HasLoadVersus`; adds its listeners each time (once per menu display).
    void HasLoadGame(bool value);
};

}  // namespace veka
