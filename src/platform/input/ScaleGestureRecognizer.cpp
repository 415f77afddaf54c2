/*
 * Turns the distance between two tracked touches into a scale since the start and a scale since
 * the last frame. Each frame with both touches measures first, then moves the state: Possible to
 * Began once the distance has changed enough, Executing while the touches move, Ended or Failed
 * when one lifts.
 */
#include "platform/input/ScaleGestureRecognizer.h"

#include <cmath>

#include "platform/input/GestureService.h"

namespace veka {

void ScaleGestureRecognizer::Reset() {
    GestureRecognizer::Reset();
    startDistance_ = 0.f;
    scaleMultiplier_ = scale_ = 1.f;
}

void ScaleGestureRecognizer::OnFrame(const Frame& f) {
    const auto s = state();
    const bool active = s == GestureRecognizerState::Began || s == GestureRecognizerState::Executing;
    if (trackedTouchCount() < 2) {
        if (f.ended && active) {
            SetState(GestureRecognizerState::Ended);
            WaitForRelease();
        }
        return;
    }
    const GestureTouch& a = tracked_[0];
    const GestureTouch& b = tracked_[1];
    const float d = glm::length(a.position - b.position);
    const float prev = glm::length(a.previousPosition - b.previousPosition);
    // A newly landed touch measures the start distance afresh, which puts scale_ back to 1.
    if (!started() || f.began) {
        MarkStart(f.now);
        startDistance_ = d;
    }
    // A move from 100 to 110 pixels gives 1.1; coincident touches give 1 instead of dividing by
    // zero.
    scaleMultiplier_ = prev > 0.f && !f.began ? d / prev : 1.f;
    scale_ = startDistance_ > 0.f ? d / startDistance_ : 1.f;
    if (f.ended) {
        SetState(active ? GestureRecognizerState::Ended : GestureRecognizerState::Failed);
        WaitForRelease();
        return;
    }
    if (s == GestureRecognizerState::Possible) {
        if (std::abs(d - startDistance_) >= GestureService::UnitsToPixels(thresholdUnits)) SetState(GestureRecognizerState::Began);
    } else if (f.moved) {
        SetState(GestureRecognizerState::Executing);
    }
}

}  // namespace veka
