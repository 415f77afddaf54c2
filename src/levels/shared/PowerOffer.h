#pragma once
#include <cstdint>

#include "common/TournamentTypes.h"

namespace veka {

/// The current player's character is strong with the current competition's weapon, so the level's powers
/// are offered; false outside a tournament or without a current competition.
bool CurrentPlayerFavoursWeapon();

/// The current player has already played mission `id` of the `type` competition; false outside a tournament.
bool CurrentPlayerPlayedMission(MissionType type, uint32_t id);

}  // namespace veka
