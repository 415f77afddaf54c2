#pragma once
#include <cstdint>

#include "platform/core/Ref.h"

namespace veka {

class Image;
class OnOff;
class Toggle;

/// One entry of the versus switch between the human players.
struct CellTurnPlayerMission {
    uint32_t idPlayer = 0;
    Ref<Image> profilePicture;
    Ref<Toggle> toggle;
    /// Raises `isOn` when the entry is switched on.
    Ref<OnOff> onOffBehaviour;
};

}  // namespace veka
