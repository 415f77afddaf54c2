#pragma once
#include "mission/DifficultyManager.h"

namespace veka {

/// A mission scene's difficulty component: it tunes its scene for the tournament's mode as soon as it is
/// created, each mode through the level's one `Apply`.
class LevelDifficulty : public DifficultyManager {
protected:
    void OnCreate() override { Init(); }
    void ApprentiMode() override { Apply(DifficultyMode::APPRENTI); }
    void NinjaMode() override { Apply(DifficultyMode::NINJA); }
    void EliteMode() override { Apply(DifficultyMode::ELITE); }
    /// Writes the level's values for `mode` into its scene; an array without an entry for it leaves the
    /// scene's own value.
    virtual void Apply(DifficultyMode mode) = 0;
};

}  // namespace veka
