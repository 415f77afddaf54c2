#pragma once
#include "throwing/ThrowSimulation.h"

namespace veka {

/// Pursuit of a point riding a moving object: turns towards it at a damped rate and flies straight ahead.
/// A throw at a bare point (no object) never moves.
class HomingSimulation : public ThrowSimulation {
public:
    /// Compared with the squared distance to the aim point: the arrival radius is its square root.
    float closestDistance = 0.1f;

    using ThrowSimulation::Throw;
    /// The base launch, then the object faces its aim point, so the pursuit starts along its first heading.
    void Throw(const Vector3& start, const Vector3& end) override;
    void Simulate(float deltatime) override;
};

}  // namespace veka
