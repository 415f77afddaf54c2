#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "common/ScoringRules.h"
#include "common/TournamentTypes.h"

namespace veka {

class GameplayManager;
class LuckyCardSelector;

/// Applies a difficulty mode: the options screen's mode and lucky-card setting, and in a mission scene the
/// base of the level's difficulty component.
class DifficultyManager : public Component {
public:
    /// The mission controller to configure; absent on the options screen.
    Ref<GameplayManager> gamePlayManager;
    /// Per-mode arrays, indexed by the `DifficultyMode` value.
    std::vector<ScoringRules> scoringRules;
    std::vector<float> chronometerTimes;
    std::vector<int32_t> maxLuckyCard;
    /// The mode label's text setter; absent when the scene shows no label.
    std::function<void(const std::string&)> label;
    /// The lucky-card control (implements `LuckyCardSelector`); absent in mission scenes.
    Ref<Component> luckyCardGesture;
    DifficultyMode _difficultyMode = DifficultyMode::APPRENTI;

    void Awake() override { OnCreate(); }

    void Init();
    void Init(DifficultyMode mode);
    int32_t GetLuckCardByDifficulty() const;
    void LoadPrefs();
    void SavePrefs();
    void UpdateText();
    void NextDifficulty();
    void PrevDifficulty();
    void LuckCardAndroidGesture();

protected:
    /// Runs when the scene object is created; level components replace it.
    virtual void OnCreate();
    virtual void ApprentiMode() {}
    virtual void NinjaMode() {}
    virtual void EliteMode() {}
    Routine CreationRoutine();

private:
    LuckyCardSelector* Selector() const;
};

}  // namespace veka
