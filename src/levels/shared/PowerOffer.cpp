#include "levels/shared/PowerOffer.h"

#include "tournament/GameManager.h"

namespace veka {

bool CurrentPlayerFavoursWeapon() {
    const GameManager* game = GameManager::Instance();
    if (!game) return false;
    const auto character = game->GetCurrentCharacterInfo();
    const auto competition = game->GetCurrentCompetition();
    return character && competition && character->Force() == competition->type;
}

bool CurrentPlayerPlayedMission(MissionType type, uint32_t id) {
    const GameManager* game = GameManager::Instance();
    const auto player = game ? game->GetCurrentPlayer() : nullptr;
    return player && player->isMissionPlayed(type, id);
}

}  // namespace veka
