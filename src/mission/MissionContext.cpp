#include "mission/MissionContext.h"

#include "platform/core/GameObject.h"
#include "tournament/GameManager.h"

namespace veka {

namespace {
const GameManager* Game() {
    if (const GameManager* game = GameManager::Instance()) return game;
    // A scene opened on its own builds its controller in the same pass, before it wakes.
    const GameObject* go = GameObject::Find("GameManager");
    return go ? go->GetComponent<GameManager>() : nullptr;
}
}  // namespace

DifficultyMode MissionContext::Mode() {
    const GameManager* game = Game();
    return game ? game->difficultyType : DifficultyMode::NINJA;
}

std::optional<Mission> MissionContext::MissionOf(Level level) {
    const GameManager* game = Game();
    if (!game) return std::nullopt;
    if (auto current = game->GetCurrentMission(); current && current->level == level) return current;
    for (const Competition& competition : game->Competitions())
        for (const Mission& mission : competition.missions)
            if (mission.level == level) return mission;
    return std::nullopt;
}

bool MissionContext::Weak() {
    const GameManager* game = Game();
    return game && game->isWeaknessMission();
}

bool MissionContext::Strong() {
    const GameManager* game = Game();
    return game && game->isPreferedMission();
}

bool MissionContext::InTournament() {
    const GameManager* game = GameManager::Instance();
    return game && game->GetCurrentMission().has_value();
}

}  // namespace veka
