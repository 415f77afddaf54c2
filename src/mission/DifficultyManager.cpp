/*
 * Runs the hook of the chosen mode, publishes the mode to MissionContext, and only then calls
 * ModeApplied and configures the mission controller, if there is one.
 */
#include "mission/DifficultyManager.h"

#include "mission/GameplayManager.h"
#include "mission/MissionContext.h"

namespace veka {

void DifficultyManager::Init() { Init(MissionContext::Mode()); }

void DifficultyManager::Init(DifficultyMode mode) {
    switch (mode) {
        case DifficultyMode::APPRENTI: ApprentiMode(); break;
        case DifficultyMode::NINJA: NinjaMode(); break;
        case DifficultyMode::ELITE: EliteMode(); break;
    }
    _difficultyMode = mode;
    MissionContext::ChooseMode(mode);
    ModeApplied();
    if (GameplayManager* mission = gamePlayManager.Get()) {
        const auto i = size_t(mode);
        // Each array is checked separately: a mode beyond its end leaves that mission setting
        // unchanged.
        if (i < scoringRules.size()) mission->SetScoringRules(scoringRules[i]);
        if (i < chronometerTimes.size()) mission->SetChronometerTime(chronometerTimes[i]);
    }
}

}  // namespace veka
