#pragma once
#include <vector>

#include "common/TournamentTypes.h"
#include "platform/core/Math.h"

namespace veka {

class ContentNode;
class GameplayManager;
class Scene;

/// The courtyard's patrol: a guard walking between the crates on the ground's navigation mesh; dropping
/// him before he leaves gives the mission bonus seconds. Built only in the modes whose speed is not 0.
class OtagePatrol {
public:
    /// The crates stand at `spots` as `cover` places them; the guard walks round them.
    static void Build(Scene& scene, const ContentNode& patrol, const ContentNode& cover, const std::vector<Vector3>& spots,
                      DifficultyMode mode, GameplayManager& mission);
    /// Reads every field, as the build does, so that a bad file is caught when the level table is checked.
    static void Check(const ContentNode& patrol);
};

}  // namespace veka
