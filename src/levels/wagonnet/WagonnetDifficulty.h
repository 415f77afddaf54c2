#pragma once
#include <vector>

#include "mission/LevelDifficulty.h"
#include "platform/core/Ref.h"

namespace veka {

class WagonnetManager;

/// The ride's playback speed per mode.
class WagonnetDifficulty : public LevelDifficulty {
public:
    Ref<WagonnetManager> wagonnetManager;
    std::vector<float> _speedScene;

protected:
    void Apply(DifficultyMode mode) override;
};

}  // namespace veka
