#pragma once
#include "mission/DifficultyManager.h"

namespace veka {

/// The hostage mission's difficulty: the mode sets only the scoring rules and the time limit.
class OtageDifficulty : public DifficultyManager {
protected:
    void OnCreate() override { Init(); }
    void ApprentiMode() override {}
    void NinjaMode() override {}
    void EliteMode() override {}
};

}  // namespace veka
