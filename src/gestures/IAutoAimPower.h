#pragma once
#include "gestures/IPowerState.h"

namespace veka {

class Transform;

/// A power that, while it plays, turns each swipe into homing throws at its aim markers.
class IAutoAimPower : public IPowerState {
public:
    /// How many aim markers the power holds.
    virtual int TargetCount() const = 0;
    /// The marker `id` when it is shown and on screen.
    virtual bool GetTargetTransform(int id, Transform*& transform) const = 0;
};

}  // namespace veka
