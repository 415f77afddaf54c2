#pragma once
#include <vector>

#include "mission/LevelDifficulty.h"

namespace veka {

class GameObject;
class ScriptedPath;

/// Tunes the waterfall: its targets' and rope's speeds per mode, and the explosive jar below the elite
/// mode, the normal jar in it.
class CascadeDifficulty : public LevelDifficulty {
public:
    Ref<GameObject> explosiveJarre;
    Ref<GameObject> normalJarre;
    /// The moving targets' paths and the rope's swing, each played by its animator.
    std::vector<Ref<ScriptedPath>> targetsAnimation;
    std::vector<float> targetsSpeed;
    Ref<ScriptedPath> cordeAnimation;
    std::vector<float> cordeSpeed;

protected:
    void Apply(DifficultyMode mode) override;
};

}  // namespace veka
