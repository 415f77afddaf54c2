#pragma once
#include <cstdint>

#include "common/TournamentTypes.h"
#include "platform/core/Time.h"

namespace veka {

/// This frame's seconds on the clock `mode` names.
inline float FrameTime(UpdateMode mode) {
    return mode == UpdateMode::UNSCALETIME ? Time::unscaledDeltaTime : Time::deltaTime;
}

}  // namespace veka
