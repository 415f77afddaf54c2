/*
 * Holds when the bot rival leads, the player is second to fourth, at least six missions are played
 * and some remain.
 */
#include "menus/RyokoProvocation.h"

#include "tournament/Player.h"

namespace veka {

bool RyokoProvocation::RulesDisplayed() const {
    const Standings s = Read();
    if (!s.player) return false;
    return s.botRival && s.rivalRank == 1 && s.playerRank >= 2 && s.playerRank <= 4 && s.played > 5 && s.missionsLeft;
}

}  // namespace veka
