#pragma once
#include <vector>

#include "mission/DifficultyManager.h"
#include "platform/core/Ref.h"

namespace veka {

class WagonnetManager;

/// The ride's playback speed per mode.
class WagonnetDifficulty : public DifficultyManager {
public:
    Ref<WagonnetManager> wagonnetManager;
    std::vector<float> _speedScene;

protected:
    void OnCreate() override { Init(); }
    void ApprentiMode() override { Apply(DifficultyMode::APPRENTI); }
    void NinjaMode() override { Apply(DifficultyMode::NINJA); }
    void EliteMode() override { Apply(DifficultyMode::ELITE); }

private:
    void Apply(DifficultyMode mode);
};

}  // namespace veka
