#pragma once
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "common/TournamentTypes.h"

namespace veka {

class Button;
class CanvasGroup;
class GameObject;
class Image;
class Player;
class Text;

/// The current player's profile panel on the competition screen.
struct CellProfilDescription {
    Ref<Image> profile_image;
    Ref<Text> name_text;
    Ref<Text> score_text;
    Ref<Text> rank_text;
    /// The lucky cards' group, shown by its opacity.
    Ref<CanvasGroup> lucky_card;
    Ref<Text> lucky_card_text;
    Ref<GameObject> lucky_star;
    Ref<Button> shareButton;
    Event<> onChangeProfile;

    /// Picture, name, total ("-" in training), "rank / players" ("1/1" in training), lucky cards.
    void SetProfile(const Player& player, int32_t playerCount, GameType gameType);
    /// Shows or hides the lucky cards.
    void ActiveLuckyCard(bool value);
};

}  // namespace veka
