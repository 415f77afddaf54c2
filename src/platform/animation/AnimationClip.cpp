/*
 * Evaluates a track at a time, holding the first or last key's value outside the keys' range.
 */
#include "platform/animation/AnimationClip.h"

namespace veka {

Vector4 AnimationTrack::Sample(float time) const {
    if (keys.empty()) return Vector4(0);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Few keys per track: a linear walk beats a search.
    size_t i = 1;
    while (i < keys.size() && keys[i].time < time) ++i;
    const AnimationKey& a = keys[i - 1];
    const AnimationKey& b = keys[i];
    if (constant || property == AnimatedProperty::Active || b.time <= a.time) return time >= b.time ? b.value : a.value;
    // Keys at 1 s and 3 s sampled at 1.5 s give t = 0.25, a quarter of the way.
    const float t = (time - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * t;
}

}  // namespace veka
