#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "scenes/INavigation.h"

namespace veka {

class Popup;

/// Back on a screen with nothing open: asks whether to leave the game.
class QuitQuestion : public Component, public INavigation {
public:
    Ref<Popup> popup;

    void Start() override;
    void EnqueueNavigation() override {}
    void DequeueNavigation() override;
};

}  // namespace veka
