#pragma once
#include <vector>

#include "mission/DifficultyManager.h"

namespace veka {

class Animator;
class GameObject;

/// Tunes the waterfall: its targets' and rope's speeds per mode, and the explosive jar below the elite
/// mode, the normal jar in it.
class CascadeDifficulty : public DifficultyManager {
public:
    Ref<GameObject> explosiveJarre;
    Ref<GameObject> normalJarre;
    std::vector<Ref<Animator>> targetsAnimation;
    std::vector<float> targetsSpeed;
    Ref<Animator> cordeAnimation;
    std::vector<float> cordeSpeed;

protected:
    void OnCreate() override { Init(); }
    void ApprentiMode() override { Apply(0, true); }
    void NinjaMode() override { Apply(1, true); }
    void EliteMode() override { Apply(2, false); }

private:
    void Apply(size_t mode, bool explosive);
};

}  // namespace veka
