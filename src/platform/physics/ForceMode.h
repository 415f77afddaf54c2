#pragma once

namespace veka {

/// How a force or torque is applied to a rigid body.
enum class ForceMode {
    /// Continuous force over the next physics step, scaled by mass.
    Force,
    /// Continuous acceleration over the next physics step, ignoring mass.
    Acceleration,
    /// Instant change of momentum.
    Impulse,
    /// Instant change of velocity, ignoring mass.
    VelocityChange,
};

}  // namespace veka
