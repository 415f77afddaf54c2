#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "persistence/SaveData.h"
#include "platform/core/PerEngine.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"
#include "platform/events/Event.h"
#include "tournament/PlayerDictionary.h"
#include "common/TournamentTypes.h"

namespace veka {

class GameObject;

/// The main menu's save component: starts the load behind a waiting panel, then tells the menu
/// whether a single-player or a two-player tournament can be continued.
class SaveManager : public Singleton<SaveManager> {
public:
    using SaveData = veka::SaveData;

    /// The save in use and its loading, merging and writing (one per process).
    class SaveLoad {
    public:
        /// Real seconds the load waits for the cloud's answer before going on with the local copy.
        static constexpr double kCloudAnswerTimeout = 10.0;
        static std::shared_ptr<SaveData> NewSave() { return std::make_shared<SaveData>(); }

        static inline PerEngine<bool> isLoaded{false};
        static inline PerEngine<bool> errorLoad{false};
        static inline PerEngine<std::shared_ptr<SaveData>> savedGames{NewSave};
        static inline PerEngine<std::shared_ptr<SaveData>> localSavedGame{NewSave};
        static inline PerEngine<std::shared_ptr<SaveData>> cloudSavedGame{NewSave};
        static inline PerEngine<std::function<void()>> _onLoaded;

        static void Load(std::function<void()> onLoaded);
        static void Save();
        static void Save(const std::shared_ptr<SaveData>& saveData);
        static void SaveGame(std::shared_ptr<PlayerDictionary> players, DifficultyMode difficulty, GameType gametype, bool temporaly);
        static void SaveSoloGame(std::shared_ptr<PlayerDictionary> players, DifficultyMode difficulty, bool temporaly);
        static void SaveVersusGame(std::shared_ptr<PlayerDictionary> players, DifficultyMode difficulty, bool temporaly);
        static std::shared_ptr<PlayerDictionary> GetSoloPlayers();
        static std::shared_ptr<PlayerDictionary> GetVersusPlayers();
        static DifficultyMode GetSoloDifficulty();
        static DifficultyMode GetVersusDifficulty();
        static void ClearGameData(GameType type);
        static void Delete();

        /// The local copy: a fresh graph when the file is missing or cannot be read (left in place).
        static std::shared_ptr<SaveData> LoadLocalSave();
        /// Replaces the save file whole; false (and `error`) when the old file is kept.
        static bool SaveLocal(const SaveData& saveData, std::string* error = nullptr);
        static std::vector<uint8_t> SerializeCloudSavedGame(const SaveData& savedgame);
        static void DeserializeCloudSaveGame(const std::vector<uint8_t>& data);

        /// The copy written last wins whole; a tie goes to the cloud. The user id is the cloud's.
        static std::shared_ptr<SaveData> Merge(const SaveData& cloud, const SaveData& local);
        /// Ends a load whose cloud answer is overdue.
        static void CheckCloudDeadline();
        /// "/savedGames.gd" in the persistent data folder.
        static std::string FilePath();
        /// Makes the save the tournament controller's save slots.
        static void Install();
        /// Before anything was loaded, reads the local copy into the slots, so that a write never drops
        /// the slot it does not touch.
        static void EnsureLoaded();
        /// Tests: back to the state of a new process.
        static void Reset();

    private:
        static void FinishLoad();
        static bool IsTraining();
        static inline PerEngine<bool> waitingCloud_{false};
        static inline PerEngine<double> cloudDeadline_{0.0};
        static inline PerEngine<bool> localRead_{false};  // the local copy has been read this run (a later Delete keeps no save)
    };

    Event<bool> HasLoadSingle;
    Event<bool> HasLoadVersus;
    Ref<GameObject> loaderPanel;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Init();
    void CheckSaveGames();
    void RunSingleLoadGame();
    void RunVersusLoadGame();
    void RunSingleNewGame();
    void RunVersusNewGame();
    void RunTrainingGame();
    /// Lets the scene loader's pending background load activate.
    void SwitchScene();
};

}  // namespace veka
