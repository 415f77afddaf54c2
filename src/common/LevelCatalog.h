#pragma once
#include <optional>
#include <span>
#include <vector>

#include "common/TournamentTypes.h"

namespace veka {

/// How the autoplayer plays a level: with its weapon's strategy, the ride's (slides held for lined-up targets) or the
/// crossing's (short flicks under attackers coming from far off).
enum class PlayStyle { Swipe, Crossing, Blowgun, Bow, Slide, Ride };

/// What the folders below the level table read of one of its rows.
struct LevelEntry {
    Level level = Level::MAIN;
    /// The weapon family whose scene the level is.
    MissionType family = MissionType::SHURIKEN;
    /// Its file under data/, empty while the level is not built.
    const char* file = "";
    PlayStyle play = PlayStyle::Swipe;
};

/// The mission levels, as the level table installs them at start-up (`app`), for the tournament content and
/// the autoplayer; the table's rows that name builders live where the builders are seen.
class LevelCatalog {
public:
    static void Install(std::vector<LevelEntry> entries);
    /// Every mission level, in table order; throws `std::logic_error` before the table is installed.
    static std::span<const LevelEntry> Entries();
    static const LevelEntry* Find(Level level);
    /// The weapon family of a mission level; none for any other scene.
    static std::optional<MissionType> FamilyOf(Level level);
};

}  // namespace veka
