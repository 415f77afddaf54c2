/*
 * Runs saving and loading end to end in a headless game: SaveManager and SaveLoad work against a
 * real file and a cloud played by ScriptedClient. Tests that need the cloud call StartServices
 * before StartMenu, so that sign-in is answered by the time the menu loads; the others use the
 * file alone. SaveLoad's state and AtomicFile's faultHook are static and outlive a test's objects,
 * so hooks are cleared and Reset stands in for a new run of the game. Results are read from the
 * menu's events, the log, the file and the client's recorded writes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include <sys/stat.h>

#include "SaveFixtures.h"
#include "persistence/SaveCodec.h"
#include "persistence/SaveJson.h"
#include "persistence/SaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/StoragePaths.h"
#include "services/GameServicesManager.h"
#include "support/HeadlessFixture.h"
#include "tournament/GameManager.h"

namespace veka {
namespace {

using SaveLoad = SaveManager::SaveLoad;

/// A cloud store whose answers the test decides.
class ScriptedClient : public GameServicesClient {
public:
    bool signIn = true;
    std::vector<uint8_t> stored;
    std::string readError;
    // When false, a read is still counted but its callback is never called, which plays a cloud
    // that stays silent.
    bool answerReads = true;
    int reads = 0;
    std::vector<std::vector<uint8_t>> writes;

    void Authenticate() override {
        Post([this] { signIn ? userLoginSucceeded.Invoke() : userLoginFailed.Invoke(); });
    }
    std::string LocalUserId() const override { return "user-7"; }
    void OpenWithAutomaticConflictResolution(const std::string& name, OpenCallback callback) override {
        // Captured by value, since the parameters are references that may be gone when the posted
        // lambda runs. Opening succeeds whatever the name, so failures are scripted through
        // sign-in and reads.
        Post([name, callback] {
            auto game = std::make_shared<SavedGame>();
            game->name = name;
            game->isOpen = true;
            callback(game, {});
        });
    }
    void ReadBinaryData(std::shared_ptr<SavedGame> game, ReadCallback callback) override {
        ++reads;
        if (answerReads) Post([this, game, callback] { callback(game, stored, readError); });
    }
    void WriteBinaryData(std::shared_ptr<SavedGame> game, std::vector<uint8_t> data, WriteCallback callback) override {
        // Recorded at the request, not at the answer. The stored block stays as it was, so a later
        // read does not return what was written.
        writes.push_back(std::move(data));
        Post([game, callback] { callback(game, {}); });
    }
    void Delete(std::shared_ptr<SavedGame>) override {}
};

// The difficulty shows which copy's content survived, the ticks decide which copy is later, and
// the user id shows whose identity was kept.
std::shared_ptr<SaveData> Marked(DifficultyMode mode, int64_t ticks, const std::string& user) {
    auto save = test::FullSave();
    save->gameData->soloData->difficultyMode = mode;
    save->lastSaveDate = {ticks, nrbf::DateTime::Kind::Utc};
    save->idUser = user;
    return save;
}

std::vector<uint8_t> Encode(const SaveData& s) {
    std::vector<uint8_t> out;
    EncodeSave(s, out);
    return out;
}

class SaveLifecycle : public test::HeadlessFixture {
protected:
    // One hour apart: 36000000000 ticks of 100 nanoseconds are 3600 seconds.
    static constexpr int64_t kNine = 638400000000000000, kTen = kNine + 36000000000;

    void SetUp() override {
        AtomicFile::faultHook = nullptr;
        std::filesystem::remove(SaveLoad::FilePath());
    }
    void TearDown() override {
        // Also covers a test that an ASSERT ended while its hook was still set.
        AtomicFile::faultHook = nullptr;
        HeadlessFixture::TearDown();
    }

    // Keeps a plain pointer for looking at the client after its ownership has moved on, good only
    // while the client lives. The client is handed over before the component is added, and two
    // frames give the sign-in time to be answered.
    void StartServices(std::unique_ptr<ScriptedClient> c) {
        client = c.get();
        GameServicesManager::SetNextClient(std::move(c));
        GameObject::Create("services")->AddComponent<GameServicesManager>();
        StepFrames(2);
    }
    // Listeners are attached before any frame runs, so the events raised by the menu's own load
    // are caught.
    void StartMenu() {
        panel = GameObject::Create("panel");
        menu = GameObject::Create("menu")->AddComponent<SaveManager>();
        menu->loaderPanel = panel;
        menu->HasLoadSingle.AddListener([this](bool v) { single = v; });
        menu->HasLoadVersus.AddListener([this](bool v) { versus = v; });
        StepFrames(4);
    }
    DifficultyMode SoloMode() const { return SaveLoad::savedGames->gameData->soloData->difficultyMode; }

    ScriptedClient* client = nullptr;
    SaveManager* menu = nullptr;
    GameObject* panel = nullptr;
    // Empty until the menu has answered, which tells a missing answer from a false one.
    std::optional<bool> single, versus;
};

// The content comes whole from the later copy, the user id from the cloud copy in each case. The
// local copy is ELITE at kTen: a cloud copy from kNine loses to it, one at kTen + 1 wins by a
// single tick, and one at kTen wins the tie.
TEST_F(SaveLifecycle, TheCopyWrittenLastWinsWholeAndTiesGoToTheCloud) {
    const struct {
        const char* name;
        int64_t cloudTicks;
        DifficultyMode expected;
    } cases[] = {{"cloud earlier", kNine, DifficultyMode::ELITE},
                 {"cloud later", kTen + 1, DifficultyMode::NINJA},
                 {"equal", kTen, DifficultyMode::NINJA}};
    for (const auto& c : cases) {
        const auto local = Marked(DifficultyMode::ELITE, kTen, "local-user");
        const auto cloud = Marked(DifficultyMode::NINJA, c.cloudTicks, "cloud-user");
        const auto merged = SaveLoad::Merge(*cloud, *local);
        EXPECT_EQ(merged->idUser, "cloud-user") << c.name;
        EXPECT_EQ(merged->gameData->soloData->difficultyMode, c.expected) << c.name;
        EXPECT_EQ(merged->lastSaveDate.ticks, std::max(c.cloudTicks, kTen)) << c.name;
    }
}

TEST_F(SaveLifecycle, SignedInLoadMergesThenWritesFileAndCloud) {
    // The local copy is later and has no user; the cloud copy is earlier and belongs to
    // cloud-user. So ELITE must win, while the id must end as user-7, the signed-in user, which
    // neither copy holds.
    ASSERT_TRUE(SaveLoad::SaveLocal(*Marked(DifficultyMode::ELITE, kTen, "")));
    auto c = std::make_unique<ScriptedClient>();
    c->stored = Encode(*Marked(DifficultyMode::NINJA, kNine, "cloud-user"));
    StartServices(std::move(c));
    StartMenu();
    ASSERT_TRUE(SaveLoad::isLoaded);
    EXPECT_FALSE(SaveLoad::errorLoad);
    EXPECT_EQ(SoloMode(), DifficultyMode::ELITE);
    EXPECT_EQ(SaveLoad::savedGames->idUser, "user-7");
    ASSERT_EQ(client->writes.size(), 1u);
    EXPECT_EQ(SaveLoad::LoadLocalSave()->gameData->soloData->difficultyMode, DifficultyMode::ELITE);
    EXPECT_EQ(single, true);
    EXPECT_EQ(versus, true);
    EXPECT_FALSE(panel->activeSelf());

    // The menu opened again answers at once and does not read the cloud again.
    single.reset();
    // Here false is a marker set by the callback, not a load result. No frame is stepped before
    // the check, so Load has to call back before it returns.
    SaveLoad::Load([this] { single = false; });
    EXPECT_EQ(single, false);
    EXPECT_EQ(client->reads, 1);
}

// All three failures must end alike: the local save is in use, errorLoad is set and later saves go
// to the file alone. An upload at that point could replace a cloud copy that was never read.
TEST_F(SaveLifecycle, FailedCloudReadsKeepTheLocalCopyAndStopCloudSaves) {
    const struct {
        const char* name;
        std::vector<uint8_t> block;
        bool answers;
        const char* line;
    } cases[] = {{"empty block", {}, true, "Deserialize Error:"},
                 {"undecodable block", {0, 1, 2, 3, 4, 5}, true, "Deserialize Error:"},
                 {"no answer", {}, false, "Execpt Load "}};
    for (const auto& c : cases) {
        SaveLoad::Reset();
        log->Clear();
        ASSERT_TRUE(SaveLoad::SaveLocal(*Marked(DifficultyMode::ELITE, kTen, "old-user")));
        auto scripted = std::make_unique<ScriptedClient>();
        scripted->stored = c.block;
        scripted->answerReads = c.answers;
        StartServices(std::move(scripted));
        StartMenu();
        // A silent cloud leaves the load unfinished until kCloudAnswerTimeout has passed; the
        // extra half second takes the clock beyond it.
        if (!c.answers) {
            EXPECT_FALSE(SaveLoad::isLoaded) << c.name;
            RunFor(static_cast<float>(SaveLoad::kCloudAnswerTimeout) + 0.5f);
        }
        ASSERT_TRUE(SaveLoad::isLoaded) << c.name;
        EXPECT_TRUE(SaveLoad::errorLoad) << c.name;
        EXPECT_TRUE(log->Contains(c.line)) << c.name;
        EXPECT_EQ(SoloMode(), DifficultyMode::ELITE) << c.name;
        EXPECT_EQ(single, true) << c.name;
        SaveLoad::Save();
        StepFrames(2);
        EXPECT_TRUE(client->writes.empty()) << c.name;
        EXPECT_EQ(SaveLoad::LoadLocalSave()->idUser, "old-user") << c.name;
        // Both must be gone before the next case, because a SaveManager added beside a living one
        // removes itself. The frame lets the destruction take effect.
        Destroy(GameServicesManager::Instance()->gameObject());
        Destroy(menu->gameObject());
        StepFrames(1);
    }
}

// A refused sign-in is no load error: errorLoad stays false and the cloud is not read at all,
// unlike a read that was tried and failed.
TEST_F(SaveLifecycle, OfflineFirstRunStartsEmpty) {
    auto c = std::make_unique<ScriptedClient>();
    c->signIn = false;
    StartServices(std::move(c));
    StartMenu();
    ASSERT_TRUE(SaveLoad::isLoaded);
    EXPECT_FALSE(SaveLoad::errorLoad);
    EXPECT_EQ(single, false);
    EXPECT_EQ(versus, false);
    EXPECT_EQ(client->reads, 0);
    SaveLoad::Save();
    EXPECT_EQ(SaveLoad::LoadLocalSave()->idUser, "");
    EXPECT_TRUE(client->writes.empty());
}

TEST_F(SaveLifecycle, AnUnreadableFileStaysUntilTheNextWriteAndIsKeptAside) {
    const std::string aside = SaveLoad::FilePath() + ".damaged";
    std::filesystem::remove(aside);
    // A link planted where the damaged copy goes is replaced, never written through.
    const std::string victim = SaveLoad::FilePath() + ".victim";
    test::WriteBytes(victim, {0x01});
    std::filesystem::create_symlink(victim, aside);
    test::WriteBytes(SaveLoad::FilePath(), {0xde, 0xad});
    StartMenu();
    EXPECT_TRUE(log->Contains("Execpt Load ") && log->Contains("kept as"));
    EXPECT_EQ(test::ReadBytes(victim), (std::vector<uint8_t>{0x01}));
    EXPECT_FALSE(std::filesystem::is_symlink(aside));
    std::filesystem::remove(victim);
    EXPECT_EQ(single, false);
    // Loading copies the bad bytes aside and leaves the original in place; the next Save is what
    // replaces it.
    EXPECT_EQ(test::ReadBytes(SaveLoad::FilePath()), (std::vector<uint8_t>{0xde, 0xad}));
    SaveLoad::Save();
    EXPECT_TRUE(DecodeSave(test::ReadBytes(SaveLoad::FilePath())));
    EXPECT_EQ(test::ReadBytes(aside), (std::vector<uint8_t>{0xde, 0xad}));

    // A file that cannot even be opened (a link to itself, as an unreadable file is) is moved aside, not replaced.
    std::filesystem::remove(aside);
    std::filesystem::remove(SaveLoad::FilePath());
    // The target is the link's own name, relative to its folder, so resolving it never ends and
    // opening fails. There are no bytes to copy, hence the move.
    std::filesystem::create_symlink(std::filesystem::path(SaveLoad::FilePath()).filename(), SaveLoad::FilePath());
    // The first part already logged "kept as", which would satisfy the check below by itself.
    log->Clear();
    SaveLoad::LoadLocalSave();
    EXPECT_TRUE(log->Contains("kept as"));
    EXPECT_TRUE(std::filesystem::is_symlink(aside));
    SaveLoad::Save();
    EXPECT_TRUE(DecodeSave(test::ReadBytes(SaveLoad::FilePath())));

    // A pipe in its place would block the read: refused at once and moved aside.
    std::filesystem::remove(aside);
    std::filesystem::remove(SaveLoad::FilePath());
    ASSERT_EQ(::mkfifo(SaveLoad::FilePath().c_str(), 0644), 0);
    log->Clear();
    SaveLoad::LoadLocalSave();
    EXPECT_TRUE(log->Contains("not a file") && log->Contains("kept as"));
    EXPECT_TRUE(std::filesystem::is_fifo(aside));
    std::filesystem::remove(aside);
}

TEST_F(SaveLifecycle, AWriteStoppedAtAnyStepLeavesALoadableFile) {
    for (auto failAt : {AtomicFile::Step::Create, AtomicFile::Step::Write, AtomicFile::Step::Flush, AtomicFile::Step::Rename,
                        AtomicFile::Step::FlushFolder}) {
        AtomicFile::faultHook = nullptr;
        ASSERT_TRUE(SaveLoad::SaveLocal(*Marked(DifficultyMode::ELITE, kNine, "old")));
        log->Clear();
        // Returning false stops the write at that step; the other steps are let through.
        AtomicFile::faultHook = [failAt](AtomicFile::Step s) { return s != failAt; };
        // Setting both by hand stands for a finished load, so that Save writes this save.
        SaveLoad::savedGames = Marked(DifficultyMode::NINJA, kTen, "new");
        SaveLoad::isLoaded = true;
        SaveLoad::Save();
        AtomicFile::faultHook = nullptr;
        const auto decoded = DecodeSave(test::ReadBytes(SaveLoad::FilePath()));
        ASSERT_TRUE(decoded) << static_cast<int>(failAt) << ": " << decoded.error().Describe();
        const auto mode = (*decoded)->gameData->soloData->difficultyMode;
        EXPECT_TRUE(mode == DifficultyMode::ELITE || mode == DifficultyMode::NINJA);
        // Relies on Step listing its values in the order they run. Before the rename the old ELITE
        // save must be intact and the failure logged; from the rename on, either save will do as
        // long as it decodes.
        if (failAt < AtomicFile::Step::Rename) {
            EXPECT_EQ(mode, DifficultyMode::ELITE);
            EXPECT_TRUE(log->Contains("Execpt Save ")) << static_cast<int>(failAt);
        }
    }
}

TEST_F(SaveLifecycle, WritesStoppedAtAnyStepLeaveNoTemporaryAfterTheNextStart) {
    const std::string folder = StoragePaths::persistentDataPath();
    for (auto failAt : {AtomicFile::Step::Create, AtomicFile::Step::Write, AtomicFile::Step::Flush, AtomicFile::Step::Rename,
                        AtomicFile::Step::FlushFolder}) {
        AtomicFile::faultHook = [failAt](AtomicFile::Step s) { return s != failAt; };
        SaveLoad::SaveLocal(*test::FullSave());
        AtomicFile::faultHook = nullptr;
        // Reset and Load play the next start of the game: the load, with no further write, has to
        // clear the folder.
        SaveLoad::Reset();
        SaveLoad::Load(nullptr);
        EXPECT_TRUE(test::Temporaries(folder, "savedGames.gd").empty()) << "stopped at step " << static_cast<int>(failAt);
    }

    // A successful write takes away what an earlier one left, and nothing but the writer's temporaries.
    AtomicFile::faultHook = [](AtomicFile::Step s) { return s != AtomicFile::Step::Rename; };
    // Stopping at the rename leaves one temporary behind for the next write to remove.
    SaveLoad::SaveLocal(*test::FullSave());
    AtomicFile::faultHook = nullptr;
    ASSERT_EQ(test::Temporaries(folder, "savedGames.gd").size(), 1u);
    // Each name misses the shape of a temporary, which ends in six letters or digits: five, seven,
    // a dash among them, X for the dot, another base name, no leading dot, and "damaged" with its
    // seven letters.
    const char* kept[] = {".savedGames.gd.abc12", ".savedGames.gd.abc1234", ".savedGames.gd.ab-123", ".savedGames.gdXabc123",
                          ".other.gd.abc123", "savedGames.gd.abc123", ".savedGames.gd.damaged"};
    for (const char* name : kept) test::WriteBytes(folder + "/" + name, {1});
    // Folder and Linked do fit by name, with six letters each, so the cleanup has to look at the
    // kind of entry as well.
    std::filesystem::create_directory(folder + "/.savedGames.gd.Folder");
    std::filesystem::create_symlink(SaveLoad::FilePath(), folder + "/.savedGames.gd.Linked");
    ASSERT_TRUE(SaveLoad::SaveLocal(*test::FullSave()));
    for (const char* name : kept) EXPECT_TRUE(std::filesystem::exists(folder + "/" + name)) << name;
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/.savedGames.gd.Folder"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder + "/.savedGames.gd.Linked"));
    // Temporaries goes by the start of the name: .abc12, .abc1234, .ab-123 and .damaged, plus
    // Folder and Linked, make 6. The interrupted write's file would be a seventh.
    EXPECT_EQ(test::Temporaries(folder, "savedGames.gd").size(), 6u) << "only the interrupted write's file is gone";
    for (const char* name : kept) std::filesystem::remove(folder + "/" + name);
    std::filesystem::remove(folder + "/.savedGames.gd.Folder");
    std::filesystem::remove(folder + "/.savedGames.gd.Linked");
}

TEST_F(SaveLifecycle, TheLargestSaveTheWriterAcceptsLoadsAndOnePastItKeepsTheOldFile) {
    const auto encodes = [](uint32_t bots) {
        std::vector<uint8_t> bytes;
        try {
            EncodeSave(*test::SaveWithBots(bots), bytes);
            return true;
        } catch (const nrbf::StreamLimitExceeded&) {
            return false;
        }
    };
    // The search keeps accepted as a count that encodes and refused as one that does not, and
    // needs a save to grow with its bots. The gap of 4096 halves twelve times, with 2048 tried
    // first, until the two are neighbours. The lower bound is confirmed by the SaveLocal that
    // follows.
    uint32_t accepted = 0, refused = 4096;
    ASSERT_FALSE(encodes(refused));
    while (refused - accepted > 1) {
        const uint32_t mid = (accepted + refused) / 2;
        (encodes(mid) ? accepted : refused) = mid;
    }
    const auto largest = test::SaveWithBots(accepted);
    ASSERT_TRUE(SaveLoad::SaveLocal(*largest));
    const auto old = test::ReadBytes(SaveLoad::FilePath());
    const auto loaded = DecodeSave(old);
    ASSERT_TRUE(loaded) << loaded.error().Describe();
    EXPECT_EQ(SaveToJson(**loaded), SaveToJson(*largest));

    std::string error;
    EXPECT_FALSE(SaveLoad::SaveLocal(*test::SaveWithBots(refused), &error));
    EXPECT_NE(error.find("more than a reader accepts"), std::string::npos) << error;
    EXPECT_EQ(test::ReadBytes(SaveLoad::FilePath()), old);

    // The game's saving point logs the refusal and keeps the old file.
    SaveLoad::savedGames = test::SaveWithBots(refused);
    SaveLoad::isLoaded = true;
    SaveLoad::Save();
    EXPECT_TRUE(log->Contains("Execpt Save "));
    EXPECT_EQ(test::ReadBytes(SaveLoad::FilePath()), old);
}

TEST_F(SaveLifecycle, AFileWithEnumerationValuesTheGameDoesNotKnowIsContinuedAndKeepsThem) {
    test::WriteBytes(SaveLoad::FilePath(), Encode(*test::SaveWithUnknownValues()));
    StartMenu();
    EXPECT_FALSE(log->Contains("Execpt Load "));
    EXPECT_EQ(single, true);
    EXPECT_EQ(versus, true);
    SaveLoad::Save();
    const auto written = DecodeSave(test::ReadBytes(SaveLoad::FilePath()));
    ASSERT_TRUE(written) << written.error().Describe();
    auto expected = test::SaveWithUnknownValues();
    // Save stamps a new date, so that one field is carried over; the rest, unknown values
    // included, must match.
    expected->lastSaveDate = (*written)->lastSaveDate;
    EXPECT_EQ(SaveToJson(**written), SaveToJson(*expected));
}

TEST_F(SaveLifecycle, SavingBeforeAnyLoadKeepsTheOtherSlotOfTheFile) {
    ASSERT_TRUE(SaveLoad::SaveLocal(*test::FullSave()));
    const auto before = SaveLoad::LoadLocalSave();
    ASSERT_TRUE(before->gameData->versusData->HoldsTournament());
    SaveLoad::Reset();  // a new run that reaches a saving point without the menu's load
    // Solo and versus share one file. With nothing loaded, SaveGame has to take the versus slot
    // from the file, or writing solo would wipe it.
    SaveLoad::SaveGame(before->gameData->soloData->players, DifficultyMode::ELITE, GameType::TOURNAMENT, false);
    const auto after = SaveLoad::LoadLocalSave();
    EXPECT_EQ(after->gameData->soloData->difficultyMode, DifficultyMode::ELITE);
    ASSERT_TRUE(after->gameData->versusData);
    EXPECT_TRUE(after->gameData->versusData->HoldsTournament());

    SaveLoad::Reset();
    SaveLoad::Save();
    EXPECT_TRUE(SaveLoad::LoadLocalSave()->gameData->versusData->HoldsTournament());

    // After a load and a delete there is no save in use: a saving point writes nothing.
    SaveLoad::Reset();
    // Save acts differently here than straight after Reset: a load has taken place, so an absent
    // save means it was deleted, not that the file is still to be read. Removing the file makes
    // any write show.
    SaveLoad::Load(nullptr);
    SaveLoad::Delete();
    std::filesystem::remove(SaveLoad::FilePath());
    SaveLoad::Save();
    EXPECT_FALSE(std::filesystem::exists(SaveLoad::FilePath()));
    EXPECT_FALSE(SaveLoad::savedGames);
}

TEST_F(SaveLifecycle, ASecondSaveComponentRemovesOnlyItself) {
    StartMenu();
    GameObject* other = GameObject::Create("other menu");
    // A Ref turns false once its component is destroyed, where a plain pointer would be left
    // dangling.
    Ref<SaveManager> second(other->AddComponent<SaveManager>());
    StepFrames(1);
    EXPECT_FALSE(second);
    EXPECT_FALSE(other->isDestroyed());
    EXPECT_EQ(SaveManager::Instance(), menu);
}

TEST_F(SaveLifecycle, SlotsClearAndTrainingWritesNothing) {
    StartMenu();
    auto roster = test::FullSave()->gameData->soloData->players;
    // With true as its last argument SaveGame changes only the save in memory, as the missing file
    // below shows.
    SaveLoad::SaveGame(roster, DifficultyMode::NINJA, GameType::TOURNAMENT, true);
    SaveLoad::SaveGame(roster, DifficultyMode::ELITE, GameType::VERSUS, true);
    EXPECT_EQ(SaveLoad::GetSoloPlayers(), roster);
    EXPECT_FALSE(std::filesystem::exists(SaveLoad::FilePath()));
    // Clearing a slot does write: no file existed before this call, and the one read back below
    // comes from it.
    SaveLoad::ClearGameData(GameType::TOURNAMENT);
    // Raises the menu's events again from the save in memory. With no file at the start, versus
    // had been false, so true has to be a fresh answer.
    menu->CheckSaveGames();
    EXPECT_EQ(single, false);
    EXPECT_EQ(versus, true);
    EXPECT_EQ(SaveLoad::GetVersusDifficulty(), DifficultyMode::ELITE);
    EXPECT_FALSE(SaveLoad::LoadLocalSave()->gameData->soloData->HoldsTournament());

    std::filesystem::remove(SaveLoad::FilePath());
    // From here a training game is running, which must block SaveGame, Save and ClearGameData
    // alike, even with false as SaveGame's last argument.
    GameObject::Create("game")->AddComponent<GameManager>()->gameType = GameType::TRAINING;
    SaveLoad::SaveGame(test::FullSave()->gameData->soloData->players, DifficultyMode::APPRENTI, GameType::TOURNAMENT, false);
    SaveLoad::Save();
    SaveLoad::ClearGameData(GameType::VERSUS);
    EXPECT_FALSE(std::filesystem::exists(SaveLoad::FilePath()));
    // Still the NINJA set at the start: clearing the slot kept its difficulty, and the training
    // game's APPRENTI did not reach memory either.
    EXPECT_EQ(SaveLoad::GetSoloDifficulty(), DifficultyMode::NINJA);
}

}  // namespace
}  // namespace veka
