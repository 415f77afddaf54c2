/*
 * Passes the configured seconds to the mission for each reported hit.
 */
#include "targets/AddTimeOnHit.h"

#include "mission/GameplayManager.h"

namespace veka {

void AddTimeOnHit::OnHitReport(const HitReport&, GameplayManager& mission) { mission.BonusTime(seconds); }

}  // namespace veka
