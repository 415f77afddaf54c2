#pragma once
#include <span>

#include "platform/core/Math.h"
#include "platform/events/Event.h"

namespace veka {

/// A finished throw gesture: the world start point and one world aim point per projectile.
struct GestureThrow {
    Vector3 start{0, 0, 0};
    std::span<const Vector3> ends;
};

using GestureEvent = Event<const GestureThrow&>;

}  // namespace veka
