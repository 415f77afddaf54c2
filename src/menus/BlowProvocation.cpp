/*
 * Allows the taunt for ranks 4 to 6 from `played` 3 onwards, unless the player is `_idCharacter`
 * itself.
 */
#include "menus/BlowProvocation.h"

#include "tournament/Player.h"

namespace veka {

bool BlowProvocation::RulesDisplayed() const {
    const Standings s = Read();
    if (!s.player) return false;
    return s.player->Id() != _idCharacter && s.playerRank >= 4 && s.playerRank <= 6 && s.played >= 3 && s.missionsLeft;
}

}  // namespace veka
