#pragma once

namespace veka {

/// How a force is applied to a 2D rigid body.
enum class ForceMode2D {
    /// Continuous force over the next physics step.
    Force,
    /// Instant change of momentum.
    Impulse,
};

}  // namespace veka
