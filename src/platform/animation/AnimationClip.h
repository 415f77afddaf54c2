#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace veka {

/// What a property track drives on its target object.
enum class AnimatedProperty { Position, Scale, Rotation, Color, Alpha, Active, FillAmount };

struct AnimationKey {
    float time = 0.f;
    Vector4 value{0, 0, 0, 0};
};

/// One animated property of one object, addressed by a slash path from the animator's object ("" is itself).
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    /// Steps from key to key instead of interpolating (always so for `Active`).
    bool constant = false;
    std::vector<AnimationKey> keys;  // sorted by time

    Vector4 Sample(float time) const;
};

/// A key frame that calls an operation by name on the animator's object.
struct AnimationEventKey {
    float time = 0.f;
    std::string function;
    float floatParameter = 0.f;
    int intParameter = 0;
    std::string stringParameter;
};

/// A clip of a controller: length, loop, property tracks and key-frame events.
class AnimationClip {
public:
    std::string name;
    float length = 1.f;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEventKey> events;  // sorted by time
};

}  // namespace veka
