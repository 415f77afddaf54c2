/*
 * Answers two questions from the mission context, the second giving false when there is no current
 * player to ask.
 */
#include "levels/shared/PowerOffer.h"
#include "mission/MissionContext.h"
#include "tournament/Player.h"

namespace veka {

bool CurrentPlayerFavoursWeapon() {
    return MissionContext::Strong();
}

bool CurrentPlayerPlayedMission(MissionType type, uint32_t id) {
    const auto player = MissionContext::CurrentPlayer();
    return player && player->isMissionPlayed(type, id);
}

}  // namespace veka
