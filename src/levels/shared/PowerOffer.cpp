/*
 * Tells whether the current player's character has the current competition's weapon type as its
 * force, answering false when the game manager, character or competition is absent.
 */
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

}  // namespace veka
