#pragma once
#include <functional>
#include <string>
#include <vector>

#include "autoplay/MissionPlan.h"

namespace veka {

class Engine;
class TournamentContent;

/// Starts missions directly, as the competition screen would: the tournament controller gets a game with
/// the plan's character (and the others as bots), mode, competition and mission, then the level loads.
class MissionDirector {
public:
    /// `addControllers` makes the process-wide controllers (the tournament controller and the scene
    /// loader) when none exist yet.
    MissionDirector(Engine& engine, const TournamentContent& content, std::function<void()> addControllers);

    /// Checks the plan against the content and fills in its competition, mission and character; false and
    /// `error` when it names no mission scene, no mission of its level (in its competition) or no character.
    bool Complete(MissionPlan& plan, std::string& error) const;
    /// Sets the controller up for a completed plan and loads its scene.
    bool Launch(const MissionPlan& plan, std::string& error);
    /// The plans of a soak, round `round` (0, 1, …): the practice room and every mission level in every
    /// mode, each level at its `round`-th mission (in turn).
    std::vector<MissionPlan> SoakRound(int round) const;

private:
    struct Place {
        uint32_t competition;
        MissionType type;
        uint32_t mission;
    };
    /// The visible missions of `level` in the offered competitions (counted for the tournament's end or
    /// not), in competition order.
    std::vector<Place> MissionsOf(Level level) const;

    Engine& engine_;
    const TournamentContent& content_;
    std::function<void()> addControllers_;
};

}  // namespace veka
