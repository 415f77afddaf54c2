#pragma once
#include "platform/core/PerEngine.h"

namespace veka {

/// Whether a slow motion plays (set by the slow-motion power; targets show their ghost trails meanwhile).
struct SlowMotion {
    static inline PerEngine<bool> isPlaying{false};
};

}  // namespace veka
