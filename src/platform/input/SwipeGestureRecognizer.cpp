/*
 * Recognises a flick from how far, how fast and in which direction the touch focus has moved since
 * the marked start. Each frame Recognised measures the movement, and OnFrame then picks the next
 * state from its result. A swipe either ends the moment it is recognised or goes through Began and
 * Executing until a touch lifts, depending on endMode.
 */
#include "platform/input/SwipeGestureRecognizer.h"

#include <cmath>

#include "platform/input/GestureService.h"

namespace veka {

void SwipeGestureRecognizer::Reset() {
    GestureRecognizer::Reset();
    endDirection_ = SwipeGestureRecognizerDirection::Any;
    speed_ = 0.f;
}

// Writes endDirection_ and speed_ even when it returns false. OnFrame reads endDirection_ for its
// wrong-way test, so this has to run first.
bool SwipeGestureRecognizer::Recognised(double now) {
    const Vector2 d(distanceX(), distanceY());
    const float distance = glm::length(d);
    const double elapsed = now - startTime();
    const float average = elapsed > 0.0 ? float(distance / elapsed) : 0.f;
    // Taking the faster of the two lets a quick flick after a slow start still qualify.
    speed_ = std::max(average, glm::length(velocity()));
    const float ax = std::abs(d.x), ay = std::abs(d.y);
    // Below 1, both axes could pass at once. At 1.5 a move of (30, 20) counts as Right, since 30
    // >= 20 * 1.5, while (30, 25) is too diagonal and gives Any.
    const float k = std::max(directionThreshold, 1.f);
    if (ax > 0.f && ax >= ay * k) endDirection_ = d.x > 0 ? SwipeGestureRecognizerDirection::Right : SwipeGestureRecognizerDirection::Left;
    else if (ay > 0.f && ay >= ax * k) endDirection_ = d.y > 0 ? SwipeGestureRecognizerDirection::Up : SwipeGestureRecognizerDirection::Down;
    else endDirection_ = SwipeGestureRecognizerDirection::Any;
    if (distance < GestureService::UnitsToPixels(minimumDistanceUnits)) return false;
    if (speed_ < GestureService::UnitsToPixels(minimumSpeedUnits)) return false;
    return direction == SwipeGestureRecognizerDirection::Any || endDirection_ == direction;
}

void SwipeGestureRecognizer::OnFrame(const Frame& f) {
    const int count = trackedTouchCount();
    const auto s = state();
    if (!started() || (f.began && s == GestureRecognizerState::Possible)) {
        // A touch joining before recognition restarts the swipe from the new mean.
        if (count < minimumNumberOfTouches) return;
        MarkStart(f.now);
    }
    const bool recognised = Recognised(f.now);
    // A wrong direction past the distance fails at once.
    const bool wrongWay = direction != SwipeGestureRecognizerDirection::Any &&
                          glm::length(Vector2(distanceX(), distanceY())) >= GestureService::UnitsToPixels(minimumDistanceUnits) &&
                          endDirection_ != direction;
    if (s == GestureRecognizerState::Possible) {
        // With a set direction, a diagonal whose result is Any fails here too.
        if (wrongWay) {
            SetState(GestureRecognizerState::Failed);
            WaitForRelease();
            return;
        }
        if (recognised) {
            if (endMode == SwipeGestureRecognizerEndMode::EndImmediately || f.ended) {
                SetState(GestureRecognizerState::Ended);
                WaitForRelease();
            } else {
                SetState(GestureRecognizerState::Began);
            }
            return;
        }
        if (f.ended) {
            SetState(GestureRecognizerState::Failed);
            WaitForRelease();
        }
        return;
    }
    // Began or executing: follows the touches until one lifts.
    if (f.ended) {
        SetState(GestureRecognizerState::Ended);
        WaitForRelease();
    } else if (f.moved) {
        SetState(GestureRecognizerState::Executing);
    }
}

}  // namespace veka
