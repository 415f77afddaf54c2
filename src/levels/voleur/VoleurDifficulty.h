#pragma once
#include <cstdint>
#include <vector>

#include "mission/LevelDifficulty.h"
#include "platform/core/Ref.h"

namespace veka {

class GameObject;
class VoleurManager;

/// The market's tuning per mode: health, seconds between throws, and the end-line arrow outside ELITE.
class VoleurDifficulty : public LevelDifficulty {
public:
    Ref<VoleurManager> voleurManager;
    std::vector<int32_t> _health;
    std::vector<float> _secondBeetweenThrow;
    Ref<GameObject> _arrowHelper;

protected:
    void Apply(DifficultyMode mode) override;
};

}  // namespace veka
