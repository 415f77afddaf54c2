#pragma once
#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace veka {

/// A touch followed by a recogniser: where it started, was last frame and is now (pixels).
struct GestureTouch {
    int id = 0;
    Vector2 startPosition{0, 0};
    Vector2 previousPosition{0, 0};
    Vector2 position{0, 0};
    TouchPhase phase = TouchPhase::Began;
    float x() const { return position.x; }
    float y() const { return position.y; }
    bool ending() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

}  // namespace veka
