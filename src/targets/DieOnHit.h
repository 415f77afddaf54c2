#pragma once
#include "mission/HitBehaviour.h"

namespace veka {

/// "die": a hit on the target kills it (a target with health takes its whole health).
class DieOnHit : public HitBehaviour {
public:
    void OnHitReport(const HitReport& report, GameplayManager& mission) override;
};

}  // namespace veka
