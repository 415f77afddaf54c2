#pragma once
#include <vector>

#include "levels/mercenaire/ITargetSpeed.h"
#include "mission/DifficultyManager.h"
#include "platform/core/InterfaceRef.h"

namespace veka {

/// The village walkers' speed per mode.
class MercenaireDifficulty : public DifficultyManager {
public:
    InterfaceRef<ITargetSpeed> mercenaireManager;
    std::vector<float> _speedTargets;

protected:
    void OnCreate() override { Init(); }
    void ApprentiMode() override { Apply(DifficultyMode::APPRENTI); }
    void NinjaMode() override { Apply(DifficultyMode::NINJA); }
    void EliteMode() override { Apply(DifficultyMode::ELITE); }

private:
    void Apply(DifficultyMode mode);
};

}  // namespace veka
