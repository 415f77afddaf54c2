#pragma once
#include <vector>

#include "mission/LevelDifficulty.h"

namespace veka {

class SamouraiManager;
class ScriptedPath;

/// The procession's difficulty: the walkers' speed along their paths and the interval between two walkers.
class SamouraiDifficulty : public LevelDifficulty {
public:
    /// The walkers' paths, each played by the walker's animator.
    std::vector<Ref<ScriptedPath>> _animatorTargets;
    std::vector<float> _speedTargets;
    std::vector<float> _intervalSpeedTargets;

protected:
    void Apply(DifficultyMode mode) override;
};

}  // namespace veka
