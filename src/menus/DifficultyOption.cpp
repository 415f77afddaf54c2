/*
 * Keeps the chosen difficulty and the lucky cards that go with it in step with the stored
 * preferences. On creation a routine waits for the save, reads the preferences and passes the mode
 * to Init; each step to another mode calls Init, refreshes the label and saves. The lucky-card
 * control is optional, and the steps that concern it are skipped when it is absent.
 */
#include "menus/DifficultyOption.h"

#include <algorithm>

#include "common/PreferenceKeys.h"
#include "mission/MissionContext.h"
#include "platform/services/Localization.h"
#include "platform/services/Preferences.h"
#include "tournament/LuckyCardSelector.h"
#include "tournament/SaveSlots.h"

namespace veka {

void DifficultyOption::OnCreate() { StartRoutine(CreationRoutine()); }

Routine DifficultyOption::CreationRoutine() {
    while (SaveSlots::current && !SaveSlots::current->isLoaded()) co_await NextFrame();
    LoadPrefs();
    Init(_difficultyMode);
}

LuckyCardSelector* DifficultyOption::Selector() const { return dynamic_cast<LuckyCardSelector*>(luckyCardGesture.Get()); }

void DifficultyOption::ModeApplied() {
    if (LuckyCardSelector* selector = Selector()) {
        // The maximum is set before the display is refreshed, so that the control can show the new
        // limit.
        MissionContext::MaxLuckyCards(GetLuckCardByDifficulty());
        selector->UpdateDisplay();
    }
}

// Modes beyond the end of the list use its last entry: with three entries, a mode of value 4 reads
// index 2. An empty list leaves the current maximum in force.
int32_t DifficultyOption::GetLuckCardByDifficulty() const {
    if (maxLuckyCard.empty()) return MissionContext::MaxLuckyCards();
    return maxLuckyCard[std::min(size_t(_difficultyMode), maxLuckyCard.size() - 1)];
}

void DifficultyOption::LoadPrefs() {
    if (LuckyCardSelector* selector = Selector()) {
        const int32_t n = Preferences::HasKey(PreferenceKeys::LuckyCardGame) ? Preferences::GetInt(PreferenceKeys::LuckyCardGame)
                                                                              : GetLuckCardByDifficulty();
        selector->SetLuckyCard(n);
    }
    if (Preferences::HasKey(PreferenceKeys::DifficultyGame)) {
        const int32_t stored = Preferences::GetInt(PreferenceKeys::DifficultyGame);
        // A stored value outside the modes reads as the first mode.
        _difficultyMode = IsEnumValue<DifficultyMode>(stored) ? DifficultyMode(stored) : DifficultyMode::APPRENTI;
        UpdateText();
    } else {
        _difficultyMode = MissionContext::Mode();
    }
}

void DifficultyOption::SavePrefs() {
    Preferences::SetInt(PreferenceKeys::DifficultyGame, int32_t(_difficultyMode));
    Preferences::SetInt(PreferenceKeys::LuckyCardGame, MissionContext::LuckyCards());
    Preferences::Save();
}

void DifficultyOption::UpdateText() {
    if (label) label(Localization::GetTranslation("Options/Difficulty_" + std::string(EnumName(_difficultyMode))));
}

void DifficultyOption::NextDifficulty() {
    // Wraps from ELITE to APPRENTI. Adding 1 works only while the modes have consecutive values
    // with these two at the ends; PrevDifficulty relies on the same.
    _difficultyMode = _difficultyMode == DifficultyMode::ELITE ? DifficultyMode::APPRENTI : DifficultyMode(int32_t(_difficultyMode) + 1);
    Init(_difficultyMode);
    UpdateText();
    SavePrefs();
}

void DifficultyOption::PrevDifficulty() {
    _difficultyMode = _difficultyMode == DifficultyMode::APPRENTI ? DifficultyMode::ELITE : DifficultyMode(int32_t(_difficultyMode) - 1);
    Init(_difficultyMode);
    UpdateText();
    SavePrefs();
}

void DifficultyOption::LuckCardAndroidGesture() { StartRoutine(CreationRoutine()); }

}  // namespace veka
