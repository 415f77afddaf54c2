/*
 * Copies a player's standing into the profile panel, replacing total and rank with fixed texts in
 * training. The change event comes last, so listeners find the panel already updated.
 */
#include "menus/CellProfilDescription.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tournament/GameManager.h"
#include "tournament/Player.h"

namespace veka {

void CellProfilDescription::SetProfile(const Player& player, int32_t playerCount, GameType gameType) {
    const bool training = gameType == GameType::TRAINING;
    if (Image* picture = profile_image.Get())
        if (GameManager* gm = GameManager::Instance()) picture->sprite = gm->GetProfilePicture_parchemin(player.Id());
    if (Text* name = name_text.Get()) name->text = player.GetName();
    if (Text* score = score_text.Get()) score->text = training ? "-" : std::to_string(player.TotalScore());
    // Outside training, the third of 8 players reads "3 / 8"; the player count comes from the
    // caller.
    if (Text* rank = rank_text.Get())
        rank->text = training ? "1/1" : std::to_string(player.Rank()) + " / " + std::to_string(playerCount);
    if (Text* cards = lucky_card_text.Get()) cards->text = std::to_string(player.NumberLuckyCard());
    onChangeProfile.Invoke();
}

void CellProfilDescription::ActiveLuckyCard(bool value) {
    // The group is hidden by opacity alone and its object stays active, whereas the star's object
    // is switched off.
    if (CanvasGroup* group = lucky_card.Get()) group->SetAlpha(value ? 1.f : 0.f);
    if (GameObject* star = lucky_star.Get()) star->SetActive(value);
}

}  // namespace veka
