#pragma once
#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace veka {

/// Hears what the feeders give `Input`, change by change, before `Input` applies it.
class InputListener {
public:
    virtual ~InputListener() = default;
    virtual void OnTouch(const TouchEvent& event) = 0;
    virtual void OnMousePosition(Vector2 position) = 0;
    virtual void OnMouseButton(int button, bool down) = 0;
    virtual void OnKey(KeyCode key, bool down) = 0;
    /// A feeder began a new input frame: the changes before it age (lifted touches go, flags clear).
    virtual void OnBeginFrame() = 0;
};

}  // namespace veka
