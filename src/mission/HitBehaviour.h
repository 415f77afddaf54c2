#pragma once
#include "mission/HitReport.h"
#include "platform/core/Component.h"

namespace veka {

class GameplayManager;

/// A target's own reaction to a hit on it (fall, add time…): a small component on the target's object that
/// the level attaches from its data; the mission controller calls it when it dispatches the hit.
class HitBehaviour : public Component {
public:
    virtual void OnHitReport(const HitReport& report, GameplayManager& mission) = 0;
};

}  // namespace veka
