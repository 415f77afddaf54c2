#pragma once
#include <vector>

#include "levels/surveillance/IRailGuards.h"
#include "mission/LevelDifficulty.h"
#include "platform/core/InterfaceRef.h"

namespace veka {

/// The courtyard's tuning per mode: the patrols' run speed, and the bush guards only in ELITE.
class SurveillanceDifficulty : public LevelDifficulty {
public:
    InterfaceRef<IRailGuards> surveillanceManager;
    std::vector<float> _speedRail;

protected:
    void Apply(DifficultyMode mode) override;
};

}  // namespace veka
