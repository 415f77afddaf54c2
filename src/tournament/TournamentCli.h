#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace veka {

/// The maintainers' command line over the tournament controller.
struct TournamentCliOptions {
    /// `--tournament`: build a roster as character selection would.
    bool tournament = false;
    /// `--character ID` and `--versus ID2` (a versus game of two humans).
    std::optional<uint32_t> character;
    std::optional<uint32_t> versus;
    /// `--mode APPRENTI|NINJA|ELITE`.
    std::optional<std::string> mode;
    /// `--play-mission TYPE:ID:SCORE`, in order.
    std::vector<std::string> playMissions;
    bool printStandings = false;
    bool printContent = false;
};

class GameManager;

/// The final ranking as `--print-standings` prints it: every participant, best first, with rank, total,
/// force, weakness and the scores and played flags of each competition.
nlohmann::ordered_json StandingsJson(const GameManager& game);

/// Runs the options against the loaded content and a fresh controller; prints JSON to `out`, problems to
/// `err`. Needs a current engine. Returns the process exit code: 0 on success, 2 for a refused option (one line
/// naming it and what it accepts).
int RunTournamentCli(const TournamentCliOptions& options, std::ostream& out, std::ostream& err);

}  // namespace veka
