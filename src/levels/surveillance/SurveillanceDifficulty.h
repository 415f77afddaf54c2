#pragma once
#include <vector>

#include "levels/surveillance/IRailGuards.h"
#include "mission/DifficultyManager.h"
#include "platform/core/InterfaceRef.h"

namespace veka {

/// The courtyard's tuning per mode: the patrols' run speed, and the bush guards only in ELITE.
class SurveillanceDifficulty : public DifficultyManager {
public:
    InterfaceRef<IRailGuards> surveillanceManager;
    std::vector<float> _speedRail;

protected:
    void OnCreate() override { Init(); }
    void ApprentiMode() override { Apply(DifficultyMode::APPRENTI); }
    void NinjaMode() override { Apply(DifficultyMode::NINJA); }
    void EliteMode() override { Apply(DifficultyMode::ELITE); }

private:
    void Apply(DifficultyMode mode);
};

}  // namespace veka
