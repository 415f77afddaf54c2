#pragma once
#include <cstdint>

#include "platform/core/Time.h"

namespace veka {

/// Which clock drives a per-frame step: the game's scaled frame time, or real time (runs through pause and
/// slow motion).
enum class UpdateMode : int32_t { NORMAL = 0, UNSCALETIME = 1 };

/// This frame's seconds on the clock `mode` names.
inline float FrameTime(UpdateMode mode) {
    return mode == UpdateMode::UNSCALETIME ? Time::unscaledDeltaTime : Time::deltaTime;
}

}  // namespace veka
