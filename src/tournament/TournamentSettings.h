#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/RessourcesPath.h"
#include "common/TournamentTypes.h"

namespace veka {

/// The tournament controller's authored settings.
struct TournamentSettings {
    DifficultyMode difficultyType = DifficultyMode::NINJA;
    int32_t nbLuckyCard = 20;
    int32_t maxLuckCard = 20;
    std::array<float, 2> RangeScoreBot{0.3f, 0.8f};
    std::array<float, 2> RangeScoreBotForce{0.7f, 1.0f};
    std::array<float, 2> RangeScoreBotWeak{0.1f, 0.6f};
    RessourcesPath ressourcesPath;
    /// One picture per `MissionType`, indexed by its value.
    std::vector<std::string> missionType_sprites;
    std::vector<std::string> force_weak_sprites;
    /// The options screen's per-mode maximum of starting lucky cards.
    std::vector<int32_t> maxLuckyCard{20, 10, 5};
};

}  // namespace veka
