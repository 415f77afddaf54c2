#pragma once
#include "mission/HitBehaviour.h"

namespace veka {

/// {"cut": seconds}: a hit on the target is its cut: it counts as dead at once, and disappears once its
/// halves have fallen for `seconds` (scaled time).
class CutOnHit : public HitBehaviour {
public:
    float seconds = 1.f;

    void OnHitReport(const HitReport& report, GameplayManager& mission) override;
    void Update() override;
    /// Taken out of play meanwhile: the pending disappearance is dropped.
    void OnDisable() override { _left = -1.f; }

private:
    /// Seconds left before the cut target disappears; none when negative.
    float _left = -1.f;
};

}  // namespace veka
