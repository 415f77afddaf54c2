#pragma once
#include "platform/input/GestureRecognizer.h"

namespace veka {

/// Short presses that barely move: ends after `numberOfTapsRequired` of them in a row, at the last one.
class TapGestureRecognizer : public GestureRecognizer {
public:
    int numberOfTapsRequired = 1;
    /// Longest press, seconds.
    float thresholdSeconds = 0.35f;
    /// Farthest a press may move, units.
    float thresholdUnits = 0.3f;
    /// Longest pause between two taps of a sequence, seconds.
    float sequentialTapThresholdSeconds = 0.4f;

    int tapCount() const { return taps_; }
    void Reset() override;

protected:
    void OnFrame(const Frame& frame) override;

private:
    int taps_ = 0;
    double lastTap_ = 0.0;
    double downTime_ = 0.0;
    Vector2 downPosition_{0, 0};
};

}  // namespace veka
