#pragma once
#include <vector>

#include "mission/LevelDifficulty.h"

namespace veka {

class Animator;
class SamouraiManager;

/// The procession's difficulty: the walkers' animation speed and the interval between two walkers.
class SamouraiDifficulty : public LevelDifficulty {
public:
    std::vector<Ref<Animator>> _animatorTargets;
    std::vector<float> _speedTargets;
    std::vector<float> _intervalSpeedTargets;

protected:
    void Apply(DifficultyMode mode) override;
};

}  // namespace veka
