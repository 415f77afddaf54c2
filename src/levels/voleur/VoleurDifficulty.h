#pragma once
#include <cstdint>
#include <vector>

#include "mission/DifficultyManager.h"
#include "platform/core/Ref.h"

namespace veka {

class GameObject;
class VoleurManager;

/// The market's tuning per mode: health, seconds between throws, and the end-line arrow outside ELITE.
class VoleurDifficulty : public DifficultyManager {
public:
    Ref<VoleurManager> voleurManager;
    std::vector<int32_t> _health;
    std::vector<float> _secondBeetweenThrow;
    Ref<GameObject> _arrowHelper;

protected:
    /// A mission scene tunes itself for the tournament's mode as soon as it is created.
    void OnCreate() override { Init(); }
    void ApprentiMode() override { Apply(DifficultyMode::APPRENTI); }
    void NinjaMode() override { Apply(DifficultyMode::NINJA); }
    void EliteMode() override { Apply(DifficultyMode::ELITE); }

private:
    void Apply(DifficultyMode mode);
};

}  // namespace veka
