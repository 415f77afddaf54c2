#pragma once
#include "platform/core/Component.h"

namespace veka {

/// Marks an element drawn over or under its siblings on purpose (a veil, a backdrop, a layer of the screen):
/// layout checks let it overlap them.
class OverlayMark : public Component {
public:
    OverlayMark() { DisableFrameHooks(); }
};

}  // namespace veka
