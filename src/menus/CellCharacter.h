#pragma once
#include <cstdint>

#include "common/TournamentTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class Button;
class Image;
class RectTransform;
class Text;

/// One character's cell on the character screen.
class CellCharacter : public Component {
public:
    /// The cell's frame (hidden for a hidden or missing character).
    Ref<RectTransform> parent;
    uint32_t id_character = 0;
    PlayerType type = PlayerType::BOT;
    Ref<Image> profile_image;
    Ref<Text> playerType_text;
    Ref<Button> cell_button;

    CellCharacter() { DisableFrameHooks(); }
};

}  // namespace veka
