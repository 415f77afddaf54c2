#pragma once
#include "mission/LevelDifficulty.h"

namespace veka {

/// The hostage mission's difficulty: the mode sets only the scoring rules and the time limit.
class OtageDifficulty : public LevelDifficulty {
protected:
    void Apply(DifficultyMode) override {}
};

}  // namespace veka
