#pragma once
#include <cstdint>

#include "platform/core/Math.h"

namespace veka {

/// The shared uniform random generator; `Seed` (the `--seed` option) makes a run repeatable.
class Random {
public:
    static void Seed(uint64_t seed);
    /// An integer in [min, maxExclusive); `min` when the range is empty.
    static int Range(int min, int maxExclusive);
    /// A float in [min, max].
    static float Range(float min, float max);
    /// A float in [0, 1].
    static float value();
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static uint64_t NextBits();
};

}  // namespace veka
