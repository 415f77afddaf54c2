#pragma once
#include "platform/input/GestureRecognizer.h"

namespace veka {

enum class SwipeGestureRecognizerDirection { Any, Left, Right, Up, Down };
/// When a recognised swipe ends: at once, or when its touches lift (executing meanwhile).
enum class SwipeGestureRecognizerEndMode { EndImmediately, EndWhenTouchEnds };

/// A flick of one or more touches: ends with its direction, velocity and focus points.
class SwipeGestureRecognizer : public GestureRecognizer {
public:
    SwipeGestureRecognizerDirection direction = SwipeGestureRecognizerDirection::Any;
    SwipeGestureRecognizerEndMode endMode = SwipeGestureRecognizerEndMode::EndImmediately;
    /// How many times the main axis must exceed the other for a direction to count (1: the larger wins).
    float directionThreshold = 1.5f;
    float minimumDistanceUnits = 0.5f;
    /// Units per second, over the whole swipe or its recent part, whichever is faster.
    float minimumSpeedUnits = 1.5f;

    /// The direction of the movement from the start focus (Any when neither axis dominates).
    SwipeGestureRecognizerDirection endDirection() const { return endDirection_; }
    /// Pixels per second over the swipe.
    float speed() const { return speed_; }
    float distanceX() const { return focusX() - startFocusX(); }
    float distanceY() const { return focusY() - startFocusY(); }

    void Reset() override;

protected:
    void OnFrame(const Frame& frame) override;

private:
    bool Recognised(double now);
    SwipeGestureRecognizerDirection endDirection_ = SwipeGestureRecognizerDirection::Any;
    float speed_ = 0.f;
};

}  // namespace veka
