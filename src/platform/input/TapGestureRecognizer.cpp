/*
 * Counts short, nearly still presses and ends once enough of them follow each other. A press
 * stores its time and focus, later frames compare against these, and a lift within the limits adds
 * a tap. A press that breaks a limit clears the count and fails the gesture.
 */
#include "platform/input/TapGestureRecognizer.h"

#include "platform/input/GestureService.h"

namespace veka {

void TapGestureRecognizer::Reset() {
    GestureRecognizer::Reset();
    taps_ = 0;
}

void TapGestureRecognizer::OnFrame(const Frame& f) {
    if (f.began) {
        // The pause runs from the last lift to this press; too long a pause makes this the first
        // tap of a new sequence.
        if (taps_ > 0 && f.now - lastTap_ > sequentialTapThresholdSeconds) taps_ = 0;
        downTime_ = f.now;
        downPosition_ = focus();
        if (!started()) MarkStart(f.now);
    }
    const bool moved = glm::length(focus() - downPosition_) > GestureService::UnitsToPixels(thresholdUnits);
    const bool held = f.now - downTime_ > thresholdSeconds;
    if (moved || (held && !f.ended) || trackedTouchCount() > maximumNumberOfTouches) {
        taps_ = 0;
        SetState(GestureRecognizerState::Failed);
        WaitForRelease();
        return;
    }
    if (!f.ended) return;
    if (held) {
        taps_ = 0;
        SetState(GestureRecognizerState::Failed);
        WaitForRelease();
        return;
    }
    ++taps_;
    lastTap_ = f.now;
    if (taps_ >= numberOfTapsRequired) {
        taps_ = 0;
        SetState(GestureRecognizerState::Ended);
        WaitForRelease();
    }
}

}  // namespace veka
