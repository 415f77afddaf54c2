#pragma once
#include "platform/core/Ref.h"
#include "popups/Popup.h"

namespace veka {

class Animator;
class Button;
class ButtonState;

/// With a stored versus game: continue it, or start a new one.
class NewGameVersusPopup : public Popup {
public:
    /// The menu's animator ("GoGame").
    Ref<Animator> _continueTransition;
    Ref<ButtonState> _statePopup;
    /// The menu's versus control, made usable again when the question is dismissed.
    Ref<Button> versusButton;

    void NewGameDisplay() { Display(); }
    /// When the popup has disappeared, continues the stored versus game.
    void Continue();
    /// When the popup has disappeared, plays "GoGame" and starts a new versus game.
    void New();
    /// Hides the popup and gives the versus control back.
    void Revert();
    /// Back dismisses the question as `Revert` does.
    void DequeueNavigation() override;

private:
    void WhenHidden(std::function<void()> action);
    void ReleaseVersusButton();
    void DropPending();
};

}  // namespace veka
