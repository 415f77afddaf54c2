#pragma once
#include "platform/core/Component.h"

namespace veka {

/// Placeholder component kept by the mission scenes; it has no behaviour.
class ScoreManager : public Component {
public:
    ScoreManager() { DisableFrameHooks(); }
};

}  // namespace veka
