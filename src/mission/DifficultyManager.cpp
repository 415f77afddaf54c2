/*
 * Applies a difficulty mode to whatever the scene provides: the game manager's setting, the
 * lucky-card control, or a mission's scoring rules and clock. On creation a routine waits for the
 * save slot, reads the stored mode into _difficultyMode and hands it to Init, which runs the
 * mode's hook before it passes on the per-mode values. NextDifficulty and PrevDifficulty change
 * the same member, then apply it, refresh the label and save.
 */
#include "mission/DifficultyManager.h"

#include <algorithm>

#include "mission/GameplayManager.h"
#include "platform/services/Localization.h"
#include "platform/services/Preferences.h"
#include "tournament/GameManager.h"
#include "tournament/LuckyCardSelector.h"
#include "common/PreferenceKeys.h"
#include "tournament/SaveSlots.h"

namespace veka {

void DifficultyManager::OnCreate() { StartRoutine(CreationRoutine()); }

// Polls once per frame until the current slot is loaded; with no current slot it goes straight on.
// LoadPrefs must come before Init because it sets the mode that Init receives.
Routine DifficultyManager::CreationRoutine() {
    while (SaveSlots::current && !SaveSlots::current->isLoaded()) co_await NextFrame();
    LoadPrefs();
    Init(_difficultyMode);
}

LuckyCardSelector* DifficultyManager::Selector() const { return dynamic_cast<LuckyCardSelector*>(luckyCardGesture.Get()); }

void DifficultyManager::Init() {
    if (GameManager* game = GameManager::Instance()) Init(game->difficultyType);
}

void DifficultyManager::Init(DifficultyMode mode) {
    switch (mode) {
        case DifficultyMode::APPRENTI: ApprentiMode(); break;
        case DifficultyMode::NINJA: NinjaMode(); break;
        case DifficultyMode::ELITE: EliteMode(); break;
    }
    // Must be set before GetLuckCardByDifficulty below, which reads this member and not the
    // parameter.
    _difficultyMode = mode;
    GameManager* game = GameManager::Instance();
    if (game) game->difficultyType = mode;
    if (LuckyCardSelector* selector = Selector()) {
        if (game) game->MaxLuckCard(GetLuckCardByDifficulty());
        selector->UpdateDisplay();
    }
    if (GameplayManager* mission = gamePlayManager.Get()) {
        // A per-mode array too short for this mode leaves the mission's own rules or time in
        // place.
        const auto i = size_t(mode);
        if (i < scoringRules.size()) mission->SetScoringRules(scoringRules[i]);
        if (i < chronometerTimes.size()) mission->SetChronometerTime(chronometerTimes[i]);
    }
}

int32_t DifficultyManager::GetLuckCardByDifficulty() const {
    if (maxLuckyCard.empty()) {
        const GameManager* game = GameManager::Instance();
        return game ? game->MaxLuckCard() : 0;
    }
    // A short array reuses its last entry for the higher modes: with two entries, mode value 2
    // reads index min(2, 1) = 1.
    return maxLuckyCard[std::min(size_t(_difficultyMode), maxLuckyCard.size() - 1)];
}

void DifficultyManager::LoadPrefs() {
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
    } else if (const GameManager* game = GameManager::Instance()) {
        _difficultyMode = game->difficultyType;
    }
}

void DifficultyManager::SavePrefs() {
    Preferences::SetInt(PreferenceKeys::DifficultyGame, int32_t(_difficultyMode));
    if (const GameManager* game = GameManager::Instance()) Preferences::SetInt(PreferenceKeys::LuckyCardGame, game->NbLuckyCard());
    Preferences::Save();
}

void DifficultyManager::UpdateText() {
    if (label) label(Localization::GetTranslation("Options/Difficulty_" + std::string(EnumName(_difficultyMode))));
}

void DifficultyManager::NextDifficulty() {
    // Wraps from the last mode to the first, so the cast never gets a value past ELITE.
    _difficultyMode = _difficultyMode == DifficultyMode::ELITE ? DifficultyMode::APPRENTI : DifficultyMode(int32_t(_difficultyMode) + 1);
    Init(_difficultyMode);
    UpdateText();
    SavePrefs();
}

void DifficultyManager::PrevDifficulty() {
    _difficultyMode = _difficultyMode == DifficultyMode::APPRENTI ? DifficultyMode::ELITE : DifficultyMode(int32_t(_difficultyMode) - 1);
    Init(_difficultyMode);
    UpdateText();
    SavePrefs();
}

void DifficultyManager::LuckCardAndroidGesture() { StartRoutine(CreationRoutine()); }

}  // namespace veka
