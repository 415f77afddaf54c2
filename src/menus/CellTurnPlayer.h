#pragma once
#include "platform/core/Ref.h"

namespace veka {

class Button;
class Image;
class Text;

/// The character screen's header: who is choosing, and the home and back controls.
struct CellTurnPlayer {
    Ref<Button> accueil_button;
    Ref<Button> back_button;
    Ref<Text> player_title;
    Ref<Text> player_text;
    Ref<Image> player_picture;
};

}  // namespace veka
