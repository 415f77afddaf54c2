/*
 * Steps a pan through its states, one OnFrame call at a time, once enough touches are tracked.
 */
#include "platform/input/PanGestureRecognizer.h"

#include "platform/input/GestureService.h"

namespace veka {

void PanGestureRecognizer::OnFrame(const Frame& f) {
    if (!started()) {
        if (trackedTouchCount() < minimumNumberOfTouches) return;
        MarkStart(f.now);
    }
    const auto s = state();
    if (s == GestureRecognizerState::Possible) {
        if (glm::length(focus() - startFocus()) >= GestureService::UnitsToPixels(thresholdUnits))
            SetState(GestureRecognizerState::Began);
        else if (f.ended) {
            SetState(GestureRecognizerState::Failed);
            WaitForRelease();
        }
        // A pan that crosses the threshold in the very frame it ends passes through Began and
        // Ended in one call; otherwise Began stands for this frame.
        if (state() != GestureRecognizerState::Began || !f.ended) return;
    }
    if (f.ended) {
        SetState(GestureRecognizerState::Ended);
        WaitForRelease();
    } else if (f.moved) {
        SetState(GestureRecognizerState::Executing);
    }
}

}  // namespace veka
