#pragma once
#include "throwing/ThrowSimulation.h"

namespace veka {

/// Pursuit of a point riding a moving object: turns towards it at a damped rate and flies straight ahead.
/// A throw at a bare point (no object) never moves.
class HomingSimulation : public ThrowSimulation {
public:
    /// Compared with the squared distance to the aim point: the arrival radius is its square root.
    float closestDistance = 0.1f;

    void Simulate(float deltatime) override;
};

}  // namespace veka
