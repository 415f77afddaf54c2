#pragma once

namespace veka {

/// The five values of a mission's scoring rules.
struct ScoringRules {
    float scoreDecrementByMiss = 0.f;
    float scoreDecrementByMinorMiss = 0.f;
    float startDecrementScoreTime = 0.f;
    float tickDecrementScoreTime = 0.f;
    float tickDecrementScore = 0.f;
};

}  // namespace veka
