/*
 * Gives the taunts their translated text and a snapshot of the standings for their rules to test.
 * Read returns early with default values when there is no controller or current player, so a rule
 * must check `player` first.
 */
#include "menus/Provocation.h"

#include "platform/services/Localization.h"
#include "tournament/GameManager.h"
#include "tournament/Player.h"

namespace veka {

std::string Provocation::Text() const { return Localization::GetTranslation("Provocations/" + text); }

Provocation::Standings Provocation::Read() const {
    Standings s;
    GameManager* gm = GameManager::Instance();
    if (!gm) return s;
    s.player = gm->GetCurrentPlayer();
    if (!s.player) return s;
    s.rival = gm->GetPlayer(_idCharacter);
    s.botRival = s.rival && s.rival->Type() == PlayerType::BOT;
    const auto sorted = gm->GetPlayerListSort();
    for (size_t k = 0; k < sorted.size(); ++k) {
        // Turns the index into a place: index 0 gives rank 1. A rival missing from the roster
        // keeps rank 0.
        if (sorted[k]->Id() == s.player->Id()) s.playerRank = int(k) + 1;
        if (s.rival && sorted[k]->Id() == s.rival->Id()) s.rivalRank = int(k) + 1;
    }
    s.played = s.player->GetNumberMissionPlayed();
    s.missionsLeft = s.player->GetNumberMissionNotPlayed() > 0;
    return s;
}

}  // namespace veka
