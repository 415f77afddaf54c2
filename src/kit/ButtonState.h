#pragma once
#include "platform/core/Component.h"
#include "platform/events/Event.h"

namespace veka {

class Animator;

/// Relays the animation points of a control (pressed, appear, disappear; start and end) as events.
class ButtonState : public Component {
public:
    Event<> _onPressed;
    Event<> _endPressed;
    Event<> _onAppear;
    Event<> _endAppear;
    Event<> _onDesappear;
    Event<> _endDesappear;

    ButtonState() { DisableFrameHooks(); }
    void Awake() override;

    void OnPressed() { _onPressed.Invoke(); }
    void EndPressed() { _endPressed.Invoke(); }
    void OnAppear() { _onAppear.Invoke(); }
    void EndAppear() { _endAppear.Invoke(); }
    void OnDesappear() { _onDesappear.Invoke(); }
    void EndDesappear() { _endDesappear.Invoke(); }

    /// When this panel has finished disappearing, shows `animator`'s panel ("Appear") and hides this one.
    void AddAppearOnDisappear(Animator* animator);

    /// Makes the six operations callable from key frames.
    static void RegisterAnimationEvents();
};

}  // namespace veka
