#pragma once
#include <memory>

#include "platform/core/PerEngine.h"

#include "tournament/PlayerDictionary.h"
#include "common/TournamentTypes.h"

namespace veka {

/// The save subsystem as the tournament controller sees it; the save component implements it and
/// installs itself as `current` while it lives.
class SaveSlots {
public:
    struct Slot {
        std::shared_ptr<PlayerDictionary> players;
        DifficultyMode difficultyMode = DifficultyMode::APPRENTI;
    };

    virtual ~SaveSlots() = default;
    /// Hands the roster to the slot of `gameType` (shared, not copied); written to disk unless `inMemory`.
    virtual void SaveGame(std::shared_ptr<PlayerDictionary> players, DifficultyMode difficulty, GameType gameType,
                          bool inMemory) = 0;
    /// The saved solo (`TOURNAMENT`) or versus slot.
    virtual Slot GetSavedGame(GameType gameType) = 0;
    /// Writes the whole save.
    virtual void Save() = 0;
    /// The save has finished loading.
    virtual bool isLoaded() const = 0;
    /// The game-services client exists and its sign-in attempt has ended, successfully or not.
    virtual bool SignInAttemptEnded() const = 0;

    static inline PerEngine<SaveSlots*> current{nullptr};
};

}  // namespace veka
