#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "scenes/INavigation.h"

namespace veka {

class GameplayManager;

/// Back on the practice room's end panel, outside a tournament: leaves as the panel's controls do.
class PracticeExit : public Component, public INavigation {
public:
    Ref<GameplayManager> gameplay;

    PracticeExit() { DisableFrameHooks(); }

    /// Takes Back when the mission has ended outside a tournament.
    void OnMissionEnd();
    void EnqueueNavigation() override {}
    void DequeueNavigation() override;
};

}  // namespace veka
