#pragma once
#include "mission/HitBehaviour.h"

namespace veka {

/// {"addTime": seconds}: a hit on the target gives the player time (`GameplayManager::BonusTime`).
class AddTimeOnHit : public HitBehaviour {
public:
    float seconds = 0.f;
    void OnHitReport(const HitReport& report, GameplayManager& mission) override;
};

}  // namespace veka
