#pragma once
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace veka {

class GameObject;
class Image;
class RectTransform;
class Text;

/// One place of a competition's small podium.
struct CellCompetitor {
    uint32_t id = 0;
    Ref<GameObject> parent;
    Ref<RectTransform> parent_transform;
    Ref<Text> rank;
    Ref<Image> profile_image;
    /// The picture whose colour marks the place.
    Ref<Image> background_color;
    Color default_color = Color::White();
    Ref<Text> namePlayer;
    Ref<Text> score;
};

}  // namespace veka
