#pragma once
#include "platform/core/Math.h"
#include "platform/events/Event.h"

namespace veka {

/// What the slide gestures drive of a sword blade: its strokes and its cut and stop-cut callbacks.
class ISlideBlade {
public:
    virtual ~ISlideBlade() = default;
    virtual void StartCutting(const Vector3& screenPosition) = 0;
    virtual void UpdateCut(const Vector3& screenPosition) = 0;
    virtual void StopCutting() = 0;
    /// Raised on each stroke update while the blade moves fast enough to cut.
    virtual Event<>& OnCut() = 0;
    /// Raised when the blade stops cutting or has cut its maximum.
    virtual Event<>& OnStopCut() = 0;
};

}  // namespace veka
