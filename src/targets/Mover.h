#pragma once
#include "platform/core/Component.h"

namespace veka {

/// What moves a target: a rail, a walk on a grid, waypoints or an authored path. Each has one `speed` that
/// the level's difficulty scales; setting it to 0 holds the target where it is.
class Mover : public Component {
public:
    /// World units per second along the mover's way (for `ScriptedPath`, the rate its animation plays at).
    float speed = 1.f;

    /// Sets `speed`, taken up at once by a mover that hands it on (a path's animator).
    virtual void SetSpeed(float value) { speed = value; }
};

}  // namespace veka
