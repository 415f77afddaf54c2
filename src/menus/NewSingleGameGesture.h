#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class Button;

/// The main menu's tournament controls: a new game without a stored one, the stored game's otherwise.
class NewSingleGameGesture : public Component {
public:
    Ref<Button> newGameButton;
    Ref<Button> loadGameButton;

    NewSingleGameGesture() { DisableFrameHooks(); }

    /// Bound to the save component's `HasLoadSingle`.
    void HasLoadGame(bool value);
};

}  // namespace veka
