#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/Mission.h"
#include "common/TournamentTypes.h"

namespace veka {

class Player;

/// What a mission scene reads of the running game and tells it: the one place between the mission layer
/// and the menus that reaches the tournament controller (checked by tests/layers).
class MissionContext {
public:
    /// The mode of the running game; `NINJA` outside one.
    static DifficultyMode Mode();
    /// The options screen's choice of mode for the games to come.
    static void ChooseMode(DifficultyMode mode);
    /// The mission a scene of `level` plays: the tournament's current mission when it is of `level`, else
    /// the first authored mission of `level` (so the scene plays on its own); none when no mission uses it.
    static std::optional<Mission> MissionOf(Level level);
    /// The tournament's current mission, if any.
    static std::optional<Mission> CurrentMission();
    /// The player whose turn it is, if any.
    static std::shared_ptr<Player> CurrentPlayer();
    /// The current player's character is weak in the current mission's discipline (its handicaps apply).
    static bool Weak();
    /// The current player's character favours the current mission's discipline (its powers are offered).
    static bool Strong();
    /// A tournament mission is being played (not a scene opened on its own).
    static bool InTournament();
    static bool Training();
    static bool Versus();
    /// The picture of a discipline, as the tournament names it.
    static std::string DisciplinePicture(MissionType type);

    // What the end of a mission tells the tournament.
    static void RecordScore(const Mission& mission, int32_t score);
    static void MarkTutorialSeen(const Mission& mission);
    /// Hands over the lucky cards found, spends one agreed to at launch, and closes a last chance played.
    static void SettleLuckyCards(int32_t found);
    /// Someone still has a mission to play (or a last chance to take): the end panel offers to go on.
    static bool TournamentGoesOn();
    static void Replay();
    static void TakeLastChance();
    static void ShowEndOfTournament();
    /// The lucky cards a game may start with, as the options screen sets them.
    static int32_t MaxLuckyCards();
    static void MaxLuckyCards(int32_t value);
    static int32_t LuckyCards();
};

}  // namespace veka
