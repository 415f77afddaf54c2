#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/Mission.h"
#include "common/ScoringRules.h"
#include "common/TournamentTypes.h"
#include "platform/services/ContentFile.h"

namespace veka {

class DifficultyManager;
class LayoutFile;

/// What a level builder receives: the mission played, its mode, its section of the level file, the
/// handicaps of the player's character, and the per-mode reading of the file's arrays of three.
struct MissionSetup {
    Level level = Level::MAIN;
    /// The mission played; when no authored mission uses the level, one made from the section the file's
    /// "fallbackMission" names, else from its first section.
    Mission mission;
    /// An authored mission uses the level (false: the scene plays the file's first section on its own).
    bool authored = false;
    DifficultyMode mode = DifficultyMode::NINJA;
    /// The player's character is weak in this discipline (its handicaps apply) or favours it (powers offered).
    bool weak = false;
    bool strong = false;
    std::shared_ptr<const LayoutFile> file;
    /// The mission's section of the file's "missions" (see `Section`).
    ContentNode section{nullptr, "", ""};

    /// The set-up of the running game for a scene of `level`, from the level file the level table names;
    /// throws `ContentError` for a damaged or missing file.
    static MissionSetup Of(Level level);
    /// The set-up of `mission` in `mode` from the level file the level table names, without any game.
    static MissionSetup Of(Level level, const Mission& mission, DifficultyMode mode);
    /// The section of `mission` under "missions": "<COMPETITION>/<id>" (as "EXPLOSIVE/0") when the file
    /// has one, else "<id>", else the first section (logged).
    static ContentNode Section(const ContentNode& missions, const Mission& mission);
    /// Runs `read` on every section of a level file in every mode (the start-up check of a level).
    static void CheckSections(Level level, const std::function<void(const MissionSetup&)>& read);

    ContentNode root() const;
    /// The section's own `key` when it has one, else the file's.
    ContentNode Own(const std::string& key) const;
    /// The same mission in another mode.
    MissionSetup InMode(DifficultyMode other) const;
    /// The entry of an array of three (APPRENTI, NINJA, ELITE) for this mode.
    ContentNode PerMode(const ContentNode& array) const;
    float PerMode(const ContentNode& array, float min, float max) const;
    int PerMode(const ContentNode& array, int min, int max) const;
    /// The mode's scoring rules from per-mode arrays named after the rules' fields.
    ScoringRules Rules(const ContentNode& rules) const { return Rules(rules, mode); }
    static ScoringRules Rules(const ContentNode& rules, DifficultyMode mode);
    /// A value for every mode, in mode order (the arrays a difficulty component applies).
    template <class F>
    auto EveryMode(F&& read) const {
        std::vector<decltype(read(*this))> out;
        for (int32_t m = 0; m < EnumCount<DifficultyMode>(); ++m) out.push_back(read(InMode(DifficultyMode(m))));
        return out;
    }
    /// The difficulty's scoring rules and time limit of every mode, from per-mode rule arrays and a per-mode
    /// time in seconds.
    void ModeTables(DifficultyManager& difficulty, const ContentNode& rules, const ContentNode& seconds) const;
};

}  // namespace veka
