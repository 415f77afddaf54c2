#pragma once
#include <optional>

#include "common/Mission.h"
#include "common/TournamentTypes.h"

namespace veka {

/// What a mission scene reads of the running game: the one place below the menus that asks the
/// tournament controller for the mission, its mode and the player's character.
class MissionContext {
public:
    /// The mode of the running game; `NINJA` outside one.
    static DifficultyMode Mode();
    /// The mission a scene of `level` plays: the tournament's current mission when it is of `level`, else
    /// the first authored mission of `level` (so the scene plays on its own); none when no mission uses it.
    static std::optional<Mission> MissionOf(Level level);
    /// The current player's character is weak in the current mission's discipline (its handicaps apply).
    static bool Weak();
    /// The current player's character favours the current mission's discipline (its powers are offered).
    static bool Strong();
    /// A tournament mission is being played (not a scene opened on its own).
    static bool InTournament();
};

}  // namespace veka
