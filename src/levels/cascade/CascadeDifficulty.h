#pragma once
#include <vector>

#include "mission/LevelDifficulty.h"

namespace veka {

class Animator;
class GameObject;

/// Tunes the waterfall: its targets' and rope's speeds per mode, and the explosive jar below the elite
/// mode, the normal jar in it.
class CascadeDifficulty : public LevelDifficulty {
public:
    Ref<GameObject> explosiveJarre;
    Ref<GameObject> normalJarre;
    std::vector<Ref<Animator>> targetsAnimation;
    std::vector<float> targetsSpeed;
    Ref<Animator> cordeAnimation;
    std::vector<float> cordeSpeed;

protected:
    void Apply(DifficultyMode mode) override;
};

}  // namespace veka
