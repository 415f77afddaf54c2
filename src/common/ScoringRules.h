#pragma once

namespace veka {

/// A mission's scoring rules for one difficulty mode.
struct ScoringRules {
    /// Precision points lost per miss.
    float scoreDecrementByMiss = 0.f;
    /// Precision points lost per minor miss.
    float scoreDecrementByMinorMiss = 0.f;
    /// Seconds of play before the speed component starts to fall.
    float startDecrementScoreTime = 0.f;
    /// Seconds of one speed-decrement period.
    float tickDecrementScoreTime = 0.f;
    /// Speed points lost per period.
    float tickDecrementScore = 0.f;
};

}  // namespace veka
