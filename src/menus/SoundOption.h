#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class ButtonGroup;
class CallbackNotification;

/// The options screen's sound switch: two controls of which the one that changes the setting is shown,
/// and the setting's text.
class SoundOption : public Component {
public:
    /// Control 0 switches sound off (shown while it is on), control 1 switches it on.
    Ref<ButtonGroup> controls;
    Ref<CallbackNotification> text;

    SoundOption() { DisableFrameHooks(); }

    void Start() override;
    /// Bound to both controls.
    void Switch();

private:
    void Show(int id);
};

}  // namespace veka
