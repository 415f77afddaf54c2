/*
 * Allows the taunt when a bot rival ranks first, the player second or third, and the bow has been
 * played.
 */
#include "menus/OliviaProvocation.h"

#include "tournament/Player.h"

namespace veka {

bool OliviaProvocation::RulesDisplayed() const {
    const Standings s = Read();
    if (!s.player) return false;
    return s.botRival && s.rivalRank == 1 && (s.playerRank == 2 || s.playerRank == 3) &&
           s.player->isCompetitionPlayed(MissionType::BOW);
}

}  // namespace veka
