#pragma once
#include "platform/input/GestureRecognizer.h"

namespace veka {

/// Touches held and dragged: begins when they have moved `thresholdUnits`, executes while they move,
/// ends when one lifts.
class PanGestureRecognizer : public GestureRecognizer {
public:
    float thresholdUnits = 0.2f;

protected:
    void OnFrame(const Frame& frame) override;
};

}  // namespace veka
