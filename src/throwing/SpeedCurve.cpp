/*
 * Looks up a factor for a given time by walking the sorted keys.
 */
#include "throwing/SpeedCurve.h"

namespace veka {

float SpeedCurve::Evaluate(float time) const {
    if (keys.empty()) return 1.f;
    if (time <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        if (time <= b.time) {
            const float span = b.time - a.time;
            // Keys (0, 1) and (2, 3) at time 0.5 give 1 + 2 * 0.5 / 2 = 1.5.
            return span > 0.f ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
        }
    }
    return keys.back().value;
}

}  // namespace veka
