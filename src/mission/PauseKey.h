#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class GameplayManager;

/// The pause key of a mission: opens the pause panel as the on-screen pause control does.
class PauseKey : public Component {
public:
    Ref<GameplayManager> gameplay;

    void Update() override;
};

}  // namespace veka
