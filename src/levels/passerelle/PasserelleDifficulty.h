#pragma once
#include <vector>

#include "mission/LevelDifficulty.h"

namespace veka {

class ImpactScore;

/// Tunes the footbridge: each strike of the hourglass grants the mode's bonus seconds (its `AddTimeOnHit`).
class PasserelleDifficulty : public LevelDifficulty {
public:
    /// The hourglass target's scorer.
    Ref<ImpactScore> sablierImpact;
    std::vector<float> bonusTimes;

protected:
    void Apply(DifficultyMode mode) override;
};

}  // namespace veka
