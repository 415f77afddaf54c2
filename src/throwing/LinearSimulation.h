#pragma once
#include "throwing/SpeedCurve.h"
#include "throwing/ThrowSimulation.h"

namespace veka {

/// Straight flight towards the aim point at a speed shaped by a curve over the flight's seconds. It arrives
/// at the aim point's depth from the camera, or, with `useDistanceMax`, once `distanceMax` from its start.
class LinearSimulation : public ThrowSimulation {
public:
    bool useDistanceMax = false;
    float distanceMax = 100.f;
    /// Speed factor by seconds since launch.
    SpeedCurve _speedCurve;
    float _nearDistance = 0.001f;

    using ThrowSimulation::Throw;
    void Throw(const Vector3& start, const Vector3& end) override;
    void Simulate(float deltatime) override;

    float elapsedTime() const { return _elapsedTime; }

protected:
    float _elapsedTime = 0.f;
};

}  // namespace veka
