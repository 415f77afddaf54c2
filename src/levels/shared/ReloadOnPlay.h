#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class GameplayManager;
class SpecialPower;

/// Starts the powers charging when the mission's play begins.
class ReloadOnPlay : public Component {
public:
    Ref<GameplayManager> mission;
    std::vector<Ref<SpecialPower>> powers;

    void Update() override;
};

}  // namespace veka
