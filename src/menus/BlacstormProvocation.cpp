/*
 * Allows the taunt when a bot rival ranks first, the player second or third, `played` exceeds 2
 * and missions remain.
 */
#include "menus/BlacstormProvocation.h"

#include "tournament/Player.h"

namespace veka {

bool BlacstormProvocation::RulesDisplayed() const {
    const Standings s = Read();
    if (!s.player) return false;
    return s.botRival && s.rivalRank == 1 && (s.playerRank == 2 || s.playerRank == 3) && s.played > 2 && s.missionsLeft;
}

}  // namespace veka
