#pragma once
#include <vector>

#include "levels/pirate/IGridSpeed.h"
#include "mission/LevelDifficulty.h"
#include "platform/core/InterfaceRef.h"

namespace veka {

/// The pirates' walking speed per mode.
class PirateDifficulty : public LevelDifficulty {
public:
    std::vector<InterfaceRef<IGridSpeed>> _pirates;
    std::vector<float> _speed;

protected:
    void Apply(DifficultyMode mode) override;
};

}  // namespace veka
