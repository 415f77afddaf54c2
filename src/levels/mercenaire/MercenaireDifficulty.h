#pragma once
#include <vector>

#include "levels/mercenaire/ITargetSpeed.h"
#include "mission/LevelDifficulty.h"
#include "platform/core/InterfaceRef.h"

namespace veka {

/// The village walkers' speed per mode.
class MercenaireDifficulty : public LevelDifficulty {
public:
    InterfaceRef<ITargetSpeed> mercenaireManager;
    std::vector<float> _speedTargets;

protected:
    void Apply(DifficultyMode mode) override;
};

}  // namespace veka
