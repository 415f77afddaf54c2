/*
 * Applies the taunt when the player ranks first, a bot rival second or third, more than 7 are
 * played and missions are left.
 */
#include "menus/KeiProvocation.h"

#include "tournament/Player.h"

namespace veka {

bool KeiProvocation::RulesDisplayed() const {
    const Standings s = Read();
    if (!s.player) return false;
    return s.botRival && s.playerRank == 1 && (s.rivalRank == 2 || s.rivalRank == 3) && s.played > 7 && s.missionsLeft;
}

}  // namespace veka
