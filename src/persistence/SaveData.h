#pragma once
#include <memory>
#include <string>

#include "persistence/nrbf/NrbfFormat.h"
#include "tournament/PlayerDictionary.h"
#include "common/TournamentTypes.h"

namespace veka {

/// The save: both tournaments in progress, the user it was last written for and when.
struct SaveData {
    /// Roster and difficulty of one tournament.
    struct GameInfo {
        std::shared_ptr<PlayerDictionary> players = MakeEmptyPlayerDictionary();
        DifficultyMode difficultyMode = DifficultyMode::APPRENTI;

        /// Both `HUMAN` and `BOT` maps are present and non-empty.
        bool HoldsTournament() const;
    };
    struct SoloData : GameInfo {};
    struct VersusData : GameInfo {};
    struct GameData {
        std::shared_ptr<SoloData> soloData = std::make_shared<SoloData>();
        std::shared_ptr<VersusData> versusData = std::make_shared<VersusData>();
    };

    std::string idUser;
    nrbf::DateTime lastSaveDate = nrbf::DateTime::UnixEpochUtc();
    std::shared_ptr<GameData> gameData = std::make_shared<GameData>();
};

}  // namespace veka
