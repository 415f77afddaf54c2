#pragma once
#include "kit/ButtonState.h"

namespace veka {

class Animator;

/// The relay of a menu panel played by the "Popup" animation: its end of appearing and of disappearing.
class PanelState : public ButtonState {
public:
    void Awake() override;
    /// Registers the animation points the "Popup" animation calls.
    static void RegisterAnimationEvents();

    /// Triggers "Appear" or "Disappear" on `animator`; without its animation the panel's relay is told at
    /// once, so that nothing waits for key frames that never come.
    static void Trigger(Animator* animator, bool appear);
};

}  // namespace veka
