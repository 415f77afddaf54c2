#pragma once
#include <vector>

#include "mission/DifficultyManager.h"

namespace veka {

class ImpactScore;

/// Tunes the footbridge: each strike of the hourglass grants the mode's bonus seconds.
class PasserelleDifficulty : public DifficultyManager {
public:
    /// The hourglass target's scorer.
    Ref<ImpactScore> sablierImpact;
    std::vector<float> bonusTimes;

protected:
    void OnCreate() override { Init(); }
    void ApprentiMode() override { Apply(0); }
    void NinjaMode() override { Apply(1); }
    void EliteMode() override { Apply(2); }

private:
    void Apply(size_t mode);
};

}  // namespace veka
