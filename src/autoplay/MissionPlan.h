#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "common/TournamentTypes.h"

namespace veka {

/// One mission to play directly: its scene (a `Level` name or "practice"), which of the level's missions,
/// the difficulty mode and the human's character.
struct MissionPlan {
    std::string scene;
    std::optional<uint32_t> mission;
    /// The competition holding `mission` (ids repeat across competitions); none: the first that holds it.
    std::optional<MissionType> competition;
    DifficultyMode mode = DifficultyMode::NINJA;
    std::optional<uint32_t> character;
};

}  // namespace veka
