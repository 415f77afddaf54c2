#pragma once
#include <vector>

#include "mission/LevelDifficulty.h"

namespace veka {

class Mover;

/// The pirates' walking speed per mode.
class PirateDifficulty : public LevelDifficulty {
public:
    /// The pirates' grid movements.
    std::vector<Ref<Mover>> _pirates;
    std::vector<float> _speed;

protected:
    void Apply(DifficultyMode mode) override;
};

}  // namespace veka
