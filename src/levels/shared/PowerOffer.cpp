#include "levels/shared/PowerOffer.h"
#include "mission/MissionContext.h"


namespace veka {

bool CurrentPlayerFavoursWeapon() {
    return MissionContext::Strong();
}

bool CurrentPlayerPlayedMission(MissionType type, uint32_t id) {
    const GameManager* game = GameManager::Instance();
    const auto player = game ? game->GetCurrentPlayer() : nullptr;
    return player && player->isMissionPlayed(type, id);
}

}  // namespace veka
