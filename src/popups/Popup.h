#pragma once
#include "platform/core/Component.h"
#include "platform/events/Event.h"
#include "scenes/INavigation.h"

namespace veka {

/// The base of every popup: it joins the Back stack when displayed, plays the popup sounds, and raises
/// the four events the scene's appear and disappear animations are bound to.
class Popup : public Component, public INavigation {
public:
    /// Raised on display; the appear animation is bound to it.
    Event<> _onDisplay;
    /// Raised by `FinishDisplay`, which the end of the appear animation calls.
    Event<> _onFinishDisplay;
    /// Raised on hide; the disappear animation is bound to it.
    Event<> _onHide;
    /// Raised by `FinishHide`, which the end of the disappear animation calls.
    Event<> _onFinishHide;

    static constexpr const char* kDisplaySound = "popup-mission/arrivee_popup_avec_voile";
    static constexpr const char* kHideSound = "popup-mission/depart_popup";
    static constexpr float kSoundVolume = 0.7f;

    Popup() { DisableFrameHooks(); }
    void Awake() override;

    void Display();
    /// Leaves the Back stack without notification, then hides.
    virtual void Hide();
    void EnqueueNavigation() override;
    /// The Back key popped this popup: hide it.
    void DequeueNavigation() override;
    void FinishDisplay() { _onFinishDisplay.Invoke(); }
    void FinishHide() { _onFinishHide.Invoke(); }

    /// Makes `FinishDisplay` and `FinishHide` callable from key frames.
    static void RegisterAnimationEvents();

protected:
    virtual void _hide();
};

}  // namespace veka
