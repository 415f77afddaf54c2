/*
 * Forwards a mission scene's questions and results to the game's GameManager, holding no state of
 * its own. The controller is found in two ways: Running() gives the live instance, while
 * Building() also looks for a controller object in the scene that has not become the instance yet.
 * What a scene may ask while it is being set up goes through Building(), the rest through
 * Running(). With no controller, queries return a fixed fallback and commands do nothing.
 */
#include "mission/MissionContext.h"

#include "platform/core/GameObject.h"
#include "tournament/GameManager.h"

namespace veka {

namespace {
GameManager* Running() { return GameManager::Instance(); }

// A scene opened on its own builds its controller in the same pass, before it wakes.
const GameManager* Building() {
    // The live instance wins; the search by name serves only the moments before there is one.
    if (const GameManager* game = Running()) return game;
    const GameObject* go = GameObject::Find("GameManager");
    // An object of that name without the component counts as no controller.
    return go ? go->GetComponent<GameManager>() : nullptr;
}
}  // namespace

DifficultyMode MissionContext::Mode() {
    const GameManager* game = Building();
    return game ? game->difficultyType : DifficultyMode::NINJA;
}

void MissionContext::ChooseMode(DifficultyMode mode) {
    if (GameManager* game = Running()) game->difficultyType = mode;
}

std::optional<Mission> MissionContext::MissionOf(Level level) {
    const GameManager* game = Building();
    if (!game) return std::nullopt;
    // The current mission is taken first because several missions may share a level, and the scan
    // below would return the first of them, not the one being played.
    if (auto current = game->GetCurrentMission(); current && current->level == level) return current;
    // Competitions and their missions are scanned in stored order, so that order decides which
    // mission a scene opened on its own gets.
    for (const Competition& competition : game->Competitions())
        for (const Mission& mission : competition.missions)
            if (mission.level == level) return mission;
    return std::nullopt;
}

std::optional<Mission> MissionContext::CurrentMission() {
    const GameManager* game = Running();
    return game ? game->GetCurrentMission() : std::nullopt;
}

std::shared_ptr<Player> MissionContext::CurrentPlayer() {
    GameManager* game = Running();
    return game ? game->GetCurrentPlayer() : nullptr;
}

bool MissionContext::Weak() {
    const GameManager* game = Building();
    return game && game->isWeaknessMission();
}

bool MissionContext::Strong() {
    const GameManager* game = Building();
    return game && game->isPreferedMission();
}

bool MissionContext::InTournament() { return CurrentMission().has_value(); }

bool MissionContext::Training() {
    const GameManager* game = Running();
    return game && game->gameType == GameType::TRAINING;
}

bool MissionContext::Versus() {
    const GameManager* game = Running();
    return game && game->gameType == GameType::VERSUS;
}

std::string MissionContext::DisciplinePicture(MissionType type) {
    const GameManager* game = Running();
    return game ? game->GetPictureMissionType(type) : std::string();
}

void MissionContext::RecordScore(const Mission& mission, int32_t score) {
    if (GameManager* game = Running()) game->SetCurrentPlayerMissionScore(mission.type, mission.id, score);
}

void MissionContext::MarkTutorialSeen(const Mission& mission) {
    if (GameManager* game = Running()) game->CurrentPlayerSeeMissionTutorial(mission.type, mission.id, true);
}

void MissionContext::SettleLuckyCards(int32_t found) {
    GameManager* game = Running();
    if (!game) return;
    // Zero or a negative count adds nothing, but the call for a used card below is made in either
    // case.
    if (found > 0) game->CurrentPlayerAddLuckyCard(found);
    game->CurrentPlayerUsedLuckyCard();
    // A player in a last chance has it marked as used and then leaves that state; for other
    // players neither flag is touched.
    if (game->CurrentPlayerIsInLastChance()) {
        game->CurrentPlayerUsedLastChance(true);
        game->CurrentPlayerGoInLastChance(false);
    }
}

bool MissionContext::TournamentGoesOn() {
    GameManager* game = Running();
    // Without a controller the answer is true. Otherwise the last chance is asked about only once
    // all players have played everything, and it alone then decides.
    return !game || !game->AllPlayerAllPlayed() || game->CanUseLastChance();
}

void MissionContext::Replay() {
    if (GameManager* game = Running()) game->ReplayGame();
}

void MissionContext::TakeLastChance() {
    if (GameManager* game = Running()) game->CurrentPlayerGoInLastChance(true);
}

void MissionContext::ShowEndOfTournament() {
    if (GameManager* game = Running()) game->DisplayEndTournament(LoadType::LOADING);
}

int32_t MissionContext::MaxLuckyCards() {
    const GameManager* game = Running();
    return game ? game->MaxLuckCard() : 0;
}

void MissionContext::MaxLuckyCards(int32_t value) {
    if (GameManager* game = Running()) game->MaxLuckCard(value);
}

int32_t MissionContext::LuckyCards() {
    const GameManager* game = Running();
    return game ? game->NbLuckyCard() : 0;
}

}  // namespace veka
