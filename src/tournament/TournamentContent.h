#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/Character.h"
#include "common/Competition.h"
#include "tournament/TournamentSettings.h"

namespace veka {

class ContentFile;

/// The authored roster, competitions and controller settings, read from `data/` and validated.
class TournamentContent {
public:
    static constexpr const char* kRosterFile = "roster.json";
    static constexpr const char* kCompetitionsFile = "competitions.json";
    static constexpr const char* kSettingsFile = "tournament.json";

    std::vector<Character> characters;
    std::vector<Competition> competitions;
    TournamentSettings settings;

    /// Reads the three files; throws `ContentError` naming the file, the place and what was expected.
    static TournamentContent Load();

    static std::vector<Character> ParseRoster(const ContentFile& file);
    static std::vector<Competition> ParseCompetitions(const ContentFile& file);
    static TournamentSettings ParseSettings(const ContentFile& file);
};

}  // namespace veka
