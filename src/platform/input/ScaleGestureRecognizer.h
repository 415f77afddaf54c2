#pragma once
#include "platform/input/GestureRecognizer.h"

namespace veka {

/// Two touches closing (pinch) or opening (spread).
class ScaleGestureRecognizer : public GestureRecognizer {
public:
    ScaleGestureRecognizer() {
        minimumNumberOfTouches = 2;
        maximumNumberOfTouches = 2;
    }

    /// Change of the distance between the touches, units, before the gesture begins.
    float thresholdUnits = 0.15f;

    /// This frame's distance over last frame's (1 when nothing changed).
    float scaleMultiplier() const { return scaleMultiplier_; }
    /// The distance now over the distance when the second touch arrived.
    float scale() const { return scale_; }
    void Reset() override;

protected:
    void OnFrame(const Frame& frame) override;

private:
    float startDistance_ = 0.f;
    float scaleMultiplier_ = 1.f;
    float scale_ = 1.f;
};

}  // namespace veka
