#pragma once
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace veka {

class GameObject;
class Image;
class RectTransform;
class Text;

/// One row of the overall ranking.
struct CellClassement {
    uint32_t id = 0;
    Ref<GameObject> parent;
    Ref<RectTransform> parent_transform;
    Ref<Text> rank;
    Ref<Image> profile_image;
    /// The picture whose colour marks the row: `selected_color` for the current player.
    Ref<Image> background_color;
    Color default_color = Color::White();
    Ref<Text> nameText;
    Color selected_color = Color::White();
    Ref<Text> score;
};

}  // namespace veka
