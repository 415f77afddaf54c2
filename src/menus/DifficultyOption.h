#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "mission/DifficultyManager.h"

namespace veka {

class LuckyCardSelector;

/// The options screen's difficulty control: steps through the modes, shows the mode's name, remembers the
/// choice in the preferences and sets the lucky cards a game may start with.
class DifficultyOption : public DifficultyManager {
public:
    std::vector<int32_t> maxLuckyCard;
    /// The mode label's text setter; absent when the scene shows no label.
    std::function<void(const std::string&)> label;
    /// The lucky-card control (implements `LuckyCardSelector`).
    Ref<Component> luckyCardGesture;

    int32_t GetLuckCardByDifficulty() const;
    void LoadPrefs();
    void SavePrefs();
    void UpdateText();
    void NextDifficulty();
    void PrevDifficulty();
    void LuckCardAndroidGesture();

protected:
    /// Waits for the save, then applies the stored choice.
    void OnCreate() override;
    void ModeApplied() override;

private:
    Routine CreationRoutine();
    LuckyCardSelector* Selector() const;
};

}  // namespace veka
