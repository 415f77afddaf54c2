#pragma once
#include <cstdint>
#include <vector>

#include "common/ScoringRules.h"
#include "common/TournamentTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class GameplayManager;

/// Applies a difficulty mode: the base of every level's difficulty component (and of the options screen's
/// `DifficultyOption`). In a mission scene it hands the mission controller the mode's scoring rules and time.
class DifficultyManager : public Component {
public:
    /// The mission controller to configure; absent on the options screen.
    Ref<GameplayManager> gamePlayManager;
    /// Per-mode arrays, indexed by the `DifficultyMode` value.
    std::vector<ScoringRules> scoringRules;
    std::vector<float> chronometerTimes;
    DifficultyMode _difficultyMode = DifficultyMode::APPRENTI;

    void Awake() override { OnCreate(); }

    /// `Init(mode)` with the running game's mode.
    void Init();
    void Init(DifficultyMode mode);

protected:
    /// Runs when the scene object is created.
    virtual void OnCreate() { Init(); }
    virtual void ApprentiMode() {}
    virtual void NinjaMode() {}
    virtual void EliteMode() {}
    /// After the mode is applied and made the game's.
    virtual void ModeApplied() {}
};

}  // namespace veka
