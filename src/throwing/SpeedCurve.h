#pragma once
#include <cstddef>
#include <vector>

namespace veka {

/// A factor over seconds: linear between keys, the first and last values beyond them; 1 without keys.
struct SpeedCurve {
    struct Key {
        float time;
        float value;
    };
    /// Sorted by time.
    std::vector<Key> keys;

    float Evaluate(float time) const;
};

}  // namespace veka
