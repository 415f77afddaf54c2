#pragma once
#include "platform/core/Component.h"
#include "platform/events/Event.h"

namespace veka {

/// A ninja crossing the courtyard: each "Step" of its animator ends one stride further on; the last one
/// reaches the goal and tells the level's manager.
class SurveillanceNinja : public Component {
public:
    /// Strides from the start to the goal.
    int steps = 6;
    /// World distance of one stride along x (the "Step" clip's own length).
    float stride = 1.f;
    int _stepsDone = 0;
    /// Raised at the end of each stride.
    Event<> onStep;

    SurveillanceNinja() { DisableFrameHooks(); }

    static void RegisterAnimationEvents();
    /// The end of a "Step" clip.
    void EndStep();
    bool Arrived() const { return _stepsDone >= steps; }
};

}  // namespace veka
