#pragma once
#include <vector>

#include "mission/DifficultyManager.h"

namespace veka {

class Animator;
class SamouraiManager;

/// The procession's difficulty: the walkers' animation speed and the interval between two walkers.
class SamouraiDifficulty : public DifficultyManager {
public:
    std::vector<Ref<Animator>> _animatorTargets;
    std::vector<float> _speedTargets;
    std::vector<float> _intervalSpeedTargets;

protected:
    void OnCreate() override { Init(); }
    void ApprentiMode() override { Apply(0); }
    void NinjaMode() override { Apply(1); }
    void EliteMode() override { Apply(2); }

private:
    void Apply(size_t mode);
};

}  // namespace veka
