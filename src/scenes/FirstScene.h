#pragma once
#include "platform/core/Component.h"
#include "platform/core/PerEngine.h"

namespace veka {

/// The app's first scene: starts the introduction, or with `skipIntro` the main menu once the sign-in
/// attempt has ended (the save must load with the right account).
class FirstScene : public Component {
public:
    static inline PerEngine<bool> skipIntro{false};

    FirstScene() { DisableFrameHooks(); }
    void Start() override;

private:
    Routine OpenMainMenu();
};

}  // namespace veka
