/*
 * Loads, merges and writes the tournament save, and tells the menu which tournaments can be
 * continued. A load reads the local file first; for a signed-in player it then waits for the cloud
 * copy, and FinishLoad ends it with the merged graph, or with the local one after a failure, a
 * timeout or a sign-out. Game code changes the shared graph in savedGames slot by slot, and Save
 * stamps that graph and writes it to the cloud and to disk. Reading has to come before writing,
 * because a write replaces the whole file; EnsureLoaded sees to that.
 */
#include "persistence/SaveManager.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>

#include "persistence/MyExtensions.h"
#include "platform/core/PerEngine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/Log.h"
#include "platform/services/StoragePaths.h"
#include "scenes/LevelManager.h"
#include "services/GameServicesManager.h"
#include "tournament/GameManager.h"
#include "tournament/SaveSlots.h"

namespace veka {

using SaveLoad = SaveManager::SaveLoad;

namespace {

constexpr const char* kFileName = "savedGames.gd";

bool SignedIn() { return GameServicesManager::Instance() && GameServicesManager::IsInitialized(); }

// Any type other than VERSUS gives the solo slot. The result points into the live graph, so a
// change made through it is part of the next write; it is null when the save, its game data or the
// slot is missing.
std::shared_ptr<SaveData::GameInfo> Slot(const std::shared_ptr<SaveData>& save, GameType type) {
    if (!save || !save->gameData) return nullptr;
    if (type == GameType::VERSUS) return save->gameData->versusData;
    return save->gameData->soloData;
}

/// The tournament controller's view of the save.
class SaveLoadSlots : public SaveSlots {
public:
    void SaveGame(std::shared_ptr<PlayerDictionary> players, DifficultyMode difficulty, GameType gameType, bool inMemory) override {
        SaveLoad::SaveGame(std::move(players), difficulty, gameType, inMemory);
    }
    Slot GetSavedGame(GameType gameType) override {
        const auto slot = Slot(SaveLoad::savedGames, gameType);
        if (!slot) return {};
        return {slot->players, slot->difficultyMode};
    }
    void Save() override { SaveLoad::Save(); }
    bool isLoaded() const override { return SaveLoad::isLoaded; }
    bool SignInAttemptEnded() const override {
        const GameServicesManager* services = GameServicesManager::Instance();
        return services && services->IsTryToConnect();
    }

private:
    static std::shared_ptr<SaveData::GameInfo> Slot(const std::shared_ptr<SaveData>& save, GameType type) {
        // The qualifier is needed: the plain name would find this member and call itself without
        // end.
        return veka::Slot(save, type);
    }
};

PerEngine<SaveLoadSlots> slots{[] { return SaveLoadSlots(); }};
SaveLoadSlots& Slots() { return slots.value(); }

// A save that cannot be loaded is kept beside it, since the next write replaces it; returns the log suffix.
std::string KeepAside(const std::string& path) {
    const std::string aside = path + ".damaged";
    // The suffix is empty when setting aside fails, so the log never promises a copy that is not
    // there.
    return AtomicFile::SetAside(path, aside) ? " (kept as " + aside + ")" : std::string();
}

}  // namespace

// Both lists must exist and have entries: a roster with one human and an empty bot list is not a
// tournament to continue. Find's result, the list pointer behind it and the list itself are tested
// in that order, so nothing null is dereferenced.
bool SaveData::GameInfo::HoldsTournament() const {
    if (!players) return false;
    const auto* humans = players->Find(PlayerType::HUMAN);
    const auto* bots = players->Find(PlayerType::BOT);
    return humans && *humans && !(*humans)->empty() && bots && *bots && !(*bots)->empty();
}

// ---------------------------------------------------------------- SaveLoad

std::string SaveLoad::FilePath() { return StoragePaths::persistentDataPath() + "/" + kFileName; }

// Called from both Awake and Load, so the slots are in place whichever runs first.
void SaveLoad::Install() { SaveSlots::current = &Slots(); }

void SaveLoad::EnsureLoaded() {
    // While a cloud answer is awaited, Load has already read the local copy. isLoaded stays false
    // here, so a later Load still asks the cloud.
    if (isLoaded || waitingCloud_ || localRead_) return;
    localSavedGame = LoadLocalSave();
    savedGames = localSavedGame;
    localRead_ = true;
}

void SaveLoad::Reset() {
    isLoaded = false;
    errorLoad = false;
    savedGames = std::make_shared<SaveData>();
    localSavedGame = std::make_shared<SaveData>();
    cloudSavedGame = std::make_shared<SaveData>();
    _onLoaded = nullptr;
    // With the wait cleared, a cloud answer that arrives after the reset is dropped by the
    // callback in Load.
    waitingCloud_ = false;
    localRead_ = false;
}

bool SaveLoad::IsTraining() {
    const GameManager* game = GameManager::Instance();
    // Without a GameManager the game does not count as training, so saving stays enabled.
    return game && game->gameType == GameType::TRAINING;
}

// The flags are set before the callback runs, so code called from it already sees a finished load.
// The callback is copied out first, because it may call Load or Reset, which replace the stored
// function while it is running.
void SaveLoad::FinishLoad() {
    waitingCloud_ = false;
    localRead_ = true;
    isLoaded = true;
    if (_onLoaded) {
        auto onLoaded = _onLoaded.value();
        onLoaded();
    }
}

// Calls back before returning when the save is already loaded, when the player is not signed in,
// or when the cloud request throws. Otherwise the callback waits for the cloud answer or for
// CheckCloudDeadline.
void SaveLoad::Load(std::function<void()> onLoaded) {
    Install();
    _onLoaded = std::move(onLoaded);
    if (isLoaded) {
        FinishLoad();
        return;
    }
    if (waitingCloud_) return;  // the answer on its way calls the new callback
    AtomicFile::RemoveStaleTemporaries(StoragePaths::persistentDataPath(), kFileName);
    localSavedGame = LoadLocalSave();
    if (!SignedIn()) {
        savedGames = localSavedGame;
        FinishLoad();
        return;
    }
    try {
        // Set before the request, so an answer delivered inside LoadGame is accepted. An answer
        // that comes after the deadline finds the flag cleared and is ignored.
        waitingCloud_ = true;
        cloudDeadline_ = Time::realtimeSinceStartup + kCloudAnswerTimeout;
        GameServicesManager::Instance()->LoadGame([](const std::vector<uint8_t>& data) {
            if (waitingCloud_) DeserializeCloudSaveGame(data);
        });
    } catch (const std::exception& e) {
        // If the load had already finished when the exception came, its result stands and the
        // callback is not run a second time.
        if (!isLoaded) {
            Log::Error(std::string("Execpt Load ") + e.what());
            errorLoad = true;
            savedGames = localSavedGame;
            FinishLoad();
        }
    }
}

// Load starts no timer of its own; SaveManager::Update polls this. A request made at 3.0 s has its
// deadline at 13.0 s: at 12.9 s this returns, at 13.0 s the local copy is taken. Setting errorLoad
// keeps later saves off the cloud, whose copy was never seen.
void SaveLoad::CheckCloudDeadline() {
    if (!waitingCloud_ || isLoaded || Time::realtimeSinceStartup < cloudDeadline_) return;
    Log::Error("Execpt Load no answer from the cloud saved game within " + std::to_string(static_cast<int>(kCloudAnswerTimeout)) + " s");
    errorLoad = true;
    savedGames = localSavedGame;
    FinishLoad();
}

std::shared_ptr<SaveData> SaveLoad::Merge(const SaveData& cloud, const SaveData& local) {
    auto merged = std::make_shared<SaveData>();
    merged->idUser = cloud.idUser;
    // With cloud ticks 100 and local ticks 200 the local copy wins; with 200 and 200 the test is
    // false and the cloud wins. The game data is shared with the winner, not cloned, so later
    // edits also show in that copy.
    const SaveData& winner = cloud.lastSaveDate.ticks < local.lastSaveDate.ticks ? local : cloud;
    merged->gameData = winner.gameData;
    merged->lastSaveDate = winner.lastSaveDate;
    return merged;
}

void SaveLoad::DeserializeCloudSaveGame(const std::vector<uint8_t>& data) {
    auto decoded = MyExtensions::Deserialize<SaveData>(&data);
    if (!decoded || !decoded.value()) {
        Log::Error("Deserialize Error:" + (decoded ? std::string("no save data") : decoded.error().Describe()));
        errorLoad = true;
        savedGames = localSavedGame;
    } else {
        cloudSavedGame = decoded.value();
        // The player may have signed out while the answer was on its way; the local copy is then
        // used unmerged.
        if (!SignedIn()) {
            savedGames = localSavedGame;
        } else {
            savedGames = Merge(*cloudSavedGame, *localSavedGame);
            // Writes the merged result back so that both sides agree. During a load the wait flag
            // is still set at this point, so EnsureLoaded inside Save returns at once and does not
            // replace the merged graph with the local file.
            Save();
        }
    }
    FinishLoad();
}

// A missing file is the normal first run and gives a fresh graph without a log entry. Every other
// failure is logged, passed to KeepAside and then also answered with a fresh graph.
std::shared_ptr<SaveData> SaveLoad::LoadLocalSave() {
    const std::string path = FilePath();
    std::string error;
    std::vector<uint8_t> bytes;
    {
        std::error_code ec;
        // A pipe would block the read, a device never end it.
        if (const auto st = std::filesystem::status(path, ec); std::filesystem::is_directory(st) || std::filesystem::is_other(st)) {
            Log::Error("Execpt Load " + path + ": not a file" + KeepAside(path));
            return std::make_shared<SaveData>();
        }
        FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) {
            if (errno == ENOENT) return std::make_shared<SaveData>();
            // The text is taken before KeepAside runs, since its file operations may change errno.
            const std::string reason = std::strerror(errno);
            Log::Error("Execpt Load " + path + ": " + reason + KeepAside(path));
            return std::make_shared<SaveData>();
        }
        uint8_t chunk[8192];
        size_t n;
        // Bounds memory for an oversized file: reading stops once the buffer has passed the limit,
        // so it holds at most the limit plus one 8192-byte chunk.
        const size_t limit = nrbf::StreamLimits{}.maxStreamBytes;
        while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0 && bytes.size() <= limit) bytes.insert(bytes.end(), chunk, chunk + n);
        // fread returns 0 both at the end of the file and on an error; only ferror tells them
        // apart, and it must be asked before the stream is closed.
        const bool failed = std::ferror(f);
        std::fclose(f);
        if (failed) {
            Log::Error("Execpt Load " + path + ": read failed" + KeepAside(path));
            return std::make_shared<SaveData>();
        }
    }
    auto decoded = DecodeSave(bytes);
    if (!decoded) {
        Log::Error("Execpt Load " + path + ": " + decoded.error().Describe() + KeepAside(path));
        return std::make_shared<SaveData>();
    }
    return decoded.value();
}

bool SaveLoad::SaveLocal(const SaveData& saveData, std::string* error) {
    std::vector<uint8_t> bytes;
    try {
        EncodeSave(saveData, bytes);
    } catch (const nrbf::StreamLimitExceeded& e) {
        // Refused before the file is touched: the game could not read it back.
        if (error) *error = e.what();
        return false;
    }
    if (AtomicFile::EnsurePrivateFolder(StoragePaths::persistentDataPath(), error) != AtomicFile::FolderState::Ready)
        return false;
    if (!AtomicFile::Write(FilePath(), bytes, error)) return false;
    AtomicFile::RemoveStaleTemporaries(StoragePaths::persistentDataPath(), kFileName);
    return true;
}

std::vector<uint8_t> SaveLoad::SerializeCloudSavedGame(const SaveData& savedgame) {
    return *MyExtensions::SerializeToByteArray(&savedgame);
}

void SaveLoad::Save() {
    if (IsTraining()) return;
    // A save made before any load would otherwise write a graph that lacks what is on disk.
    EnsureLoaded();
    // After a load, Delete leaves this null, and then there is nothing to write.
    if (!savedGames) return;
    Save(savedGames);
}

void SaveLoad::Save(const std::shared_ptr<SaveData>& saveData) {
    if (!saveData) return;
    std::string error;
    // After a failed cloud load only the disk is written, so a cloud copy that could not be read
    // or merged is not overwritten. Apart from Reset, nothing here clears the flag.
    if (errorLoad) {
        saveData->lastSaveDate = nrbf::DateTime::UtcNow();
        if (!SaveLocal(*saveData, &error)) Log::Error("Execpt Save " + error);
        return;
    }
    bool ok = true;
    try {
        GameServicesManager* services = GameServicesManager::Instance();
        if (services && GameServicesManager::IsInitialized()) {
            saveData->idUser = services->LocalUserId();
            // Stamped before serializing, so the cloud and local copies carry the same date and
            // the next Merge sees a tie.
            saveData->lastSaveDate = nrbf::DateTime::UtcNow();
            services->SaveGame(SerializeCloudSavedGame(*saveData));
        } else {
            saveData->lastSaveDate = nrbf::DateTime::UtcNow();
        }
        ok = SaveLocal(*saveData, &error);
    } catch (const std::exception& e) {
        ok = false;
        error = e.what();
    }
    // Reached when the first local write failed, or when the cloud step threw before the local
    // write was tried. The local copy thus gets its chance even if the upload fails, and only a
    // failure here is logged.
    if (!ok) {
        saveData->lastSaveDate = nrbf::DateTime::UtcNow();
        if (!SaveLocal(*saveData, &error)) Log::Error("Execpt Save " + error);
    }
}

void SaveLoad::SaveGame(std::shared_ptr<PlayerDictionary> players, DifficultyMode difficulty, GameType gametype, bool temporaly) {
    // A roster without a HUMAN entry is ignored, so it cannot replace a stored tournament.
    if (!players || IsTraining() || !players->Contains(PlayerType::HUMAN)) return;
    EnsureLoaded();
    if (gametype == GameType::VERSUS) SaveVersusGame(std::move(players), difficulty, temporaly);
    else SaveSoloGame(std::move(players), difficulty, temporaly);
}

namespace {
// The member pointer selects the slot, and T is deduced from it, so a missing slot is created with
// its own type. Missing levels are built from the top down. The roster is stored by pointer:
// changes the caller makes to it afterwards also reach the save.
template <class T>
void PutInSlot(std::shared_ptr<T> SaveData::GameData::*slot, std::shared_ptr<PlayerDictionary> players, DifficultyMode difficulty) {
    auto& save = SaveLoad::savedGames;
    if (!save) save = std::make_shared<SaveData>();
    if (!save->gameData) save->gameData = std::make_shared<SaveData::GameData>();
    auto& info = (*save->gameData).*slot;
    if (!info) info = std::make_shared<T>();
    info->players = std::move(players);
    info->difficultyMode = difficulty;
}
}  // namespace

void SaveLoad::SaveSoloGame(std::shared_ptr<PlayerDictionary> players, DifficultyMode difficulty, bool temporaly) {
    PutInSlot(&SaveData::GameData::soloData, std::move(players), difficulty);
    // A temporary save changes only the graph in memory; it reaches the disk with the next Save.
    if (!temporaly) Save();
}

void SaveLoad::SaveVersusGame(std::shared_ptr<PlayerDictionary> players, DifficultyMode difficulty, bool temporaly) {
    PutInSlot(&SaveData::GameData::versusData, std::move(players), difficulty);
    if (!temporaly) Save();
}

std::shared_ptr<PlayerDictionary> SaveLoad::GetSoloPlayers() {
    const auto s = Slot(savedGames, GameType::TOURNAMENT);
    return s ? s->players : nullptr;
}
std::shared_ptr<PlayerDictionary> SaveLoad::GetVersusPlayers() {
    const auto s = Slot(savedGames, GameType::VERSUS);
    return s ? s->players : nullptr;
}
DifficultyMode SaveLoad::GetSoloDifficulty() {
    const auto s = Slot(savedGames, GameType::TOURNAMENT);
    // With no slot there is no stored difficulty, and APPRENTI stands in for it.
    return s ? s->difficultyMode : DifficultyMode::APPRENTI;
}
DifficultyMode SaveLoad::GetVersusDifficulty() {
    const auto s = Slot(savedGames, GameType::VERSUS);
    return s ? s->difficultyMode : DifficultyMode::APPRENTI;
}

void SaveLoad::ClearGameData(GameType type) {
    if (IsTraining() || !savedGames || !savedGames->gameData) return;
    if (type == GameType::VERSUS || type == GameType::TOURNAMENT) {
        const auto slot = Slot(savedGames, type);
        // Only the roster is replaced; the slot and its difficulty stay. For a type other than
        // these two no roster changes, but the save is still written.
        if (slot && slot->players) slot->players = MakeEmptyPlayerDictionary();
    }
    Save();
}

void SaveLoad::Delete() {
    // Makes the next Load read again instead of calling back at once.
    isLoaded = false;
    savedGames = nullptr;
    if (GameServicesManager* services = GameServicesManager::Instance()) services->DeleteGame();
}

// ---------------------------------------------------------------- SaveManager

void SaveManager::Awake() {
    // A second save component removes itself and leaves its object to the scene.
    if (SaveManager* first = Instance(); first && first != this) {
        Destroy(this);
        return;
    }
    ClaimInstance();
    SaveLoad::Install();
}

void SaveManager::Start() { Init(); }

void SaveManager::Update() { SaveLoad::CheckCloudDeadline(); }

void SaveManager::Init() {
    // Shown before Load, which may finish before it returns: CheckSaveGames hides the panel, and
    // the reverse order would leave it up.
    if (loaderPanel) loaderPanel->SetActive(true);
    Ref<SaveManager> self(this);
    SaveLoad::Load([self] {
        // The cloud answer can come seconds later, when this component may be gone.
        if (self) self->CheckSaveGames();
    });
}

void SaveManager::CheckSaveGames() {
    const auto solo = Slot(SaveLoad::savedGames, GameType::TOURNAMENT);
    const auto versus = Slot(SaveLoad::savedGames, GameType::VERSUS);
    HasLoadSingle.Invoke(solo && solo->HoldsTournament());
    HasLoadVersus.Invoke(versus && versus->HoldsTournament());
    if (loaderPanel) loaderPanel->SetActive(false);
}

void SaveManager::RunSingleLoadGame() {
    if (GameManager* game = GameManager::Instance()) game->RunSingleLoadGame();
}
void SaveManager::RunVersusLoadGame() {
    if (GameManager* game = GameManager::Instance()) game->RunVersusLoadGame();
}
void SaveManager::RunSingleNewGame() {
    if (GameManager* game = GameManager::Instance()) game->RunSingleNewGame();
}
void SaveManager::RunVersusNewGame() {
    if (GameManager* game = GameManager::Instance()) game->RunVersusNewGame();
}
void SaveManager::RunTrainingGame() {
    if (GameManager* game = GameManager::Instance()) game->RunTrainingGame();
}

void SaveManager::SwitchScene() {
    if (LevelManager* loader = LevelManager::Instance()) loader->SwitchScene();
}

}  // namespace veka
