/*
 * Applies the taunt when at least 3 missions are played, some are left and the rival is a bot:
 * player 2, rival 4 passes, rival 5 does not.
 */
#include "menus/GreenProvocation.h"

#include "tournament/Player.h"

namespace veka {

bool GreenProvocation::RulesDisplayed() const {
    const Standings s = Read();
    if (!s.player) return false;
    const int behind = s.rivalRank - s.playerRank;
    return s.botRival && s.rivalRank > 0 && (behind == 1 || behind == 2) && s.played >= 3 && s.missionsLeft;
}

}  // namespace veka
