#pragma once
#include <vector>

#include "levels/pirate/IGridSpeed.h"
#include "mission/DifficultyManager.h"
#include "platform/core/InterfaceRef.h"

namespace veka {

/// The pirates' walking speed per mode.
class PirateDifficulty : public DifficultyManager {
public:
    std::vector<InterfaceRef<IGridSpeed>> _pirates;
    std::vector<float> _speed;

protected:
    void OnCreate() override { Init(); }
    void ApprentiMode() override { Apply(DifficultyMode::APPRENTI); }
    void NinjaMode() override { Apply(DifficultyMode::NINJA); }
    void EliteMode() override { Apply(DifficultyMode::ELITE); }

private:
    void Apply(DifficultyMode mode);
};

}  // namespace veka
