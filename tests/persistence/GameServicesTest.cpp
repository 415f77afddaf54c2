/*
 * Checks the cloud save service from sign-in to reading and writing, through GameServicesManager
 * and, in the last test, directly on the folder client. The client or cloud folder must be chosen
 * before Start(), which creates the manager and steps until sign-in has ended. Requests are
 * answered by later frames or by Poll(), not during the call, so each check follows some steps.
 * The log is read as evidence of which path a request took.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SaveFixtures.h"
#include "platform/core/GameObject.h"
#include "platform/services/AtomicFile.h"
#include "services/GameServicesManager.h"
#include "support/HeadlessFixture.h"

namespace veka {
namespace {

namespace fs = std::filesystem;

/// Login failed, then succeeded: the late success must not sign in.
class FlakyClient : public OfflineGameServicesClient {
public:
    void Authenticate() override {
        // Both signals are raised from one posted action, which fixes their order: the failure is
        // handled before the success arrives.
        Post([this] {
            userLoginFailed.Invoke();
            userLoginSucceeded.Invoke();
        });
    }
};

class GameServices : public test::HeadlessFixture {
protected:
    void SetUp() override {
        // The process id in the name keeps test programs running at the same time out of each
        // other's folder. What an earlier process with the same id left is removed first.
        folder = (fs::temp_directory_path() / ("veka-cloud-" + std::to_string(::getpid()))).string();
        fs::remove_all(folder);
    }
    void TearDown() override {
        HeadlessFixture::TearDown();
        // The cloud folder is set through a static call and would outlive the test, so it is reset
        // here before the folder itself is deleted.
        GameServicesManager::UseCloudFolder("");
        fs::remove_all(folder);
    }
    GameServicesManager* Start() {
        auto* m = GameObject::Create("services")->AddComponent<GameServicesManager>();
        // Two frames are enough for sign-in to end either way, so tests can read the outcome as
        // soon as this returns.
        StepFrames(2);
        return m;
    }
    std::string CloudFile() const { return folder + "/VEKA_Saved_Game_1_0_0"; }

    std::string folder;
};

TEST_F(GameServices, OfflineSignInEndsInFailureAndTheCloudStaysOff) {
    auto* m = Start();
    // An attempt was made and has ended without a sign-in: this flag is true while IsInitialized()
    // stays false.
    EXPECT_TRUE(m->IsTryToConnect());
    EXPECT_FALSE(GameServicesManager::IsInitialized());
    bool called = false;
    m->LoadGame([&](const std::vector<uint8_t>&) { called = true; });
    m->SaveGame({1, 2, 3});
    // Three frames would be enough for an answer when signed in, as the first-read test shows, so
    // silence here means that the request was dropped.
    StepFrames(3);
    EXPECT_FALSE(called);
    EXPECT_FALSE(log->Contains("Try Read"));
}

TEST_F(GameServices, ASuccessAfterAFailureLeavesTheGameOffline) {
    GameServicesManager::SetNextClient(std::make_unique<FlakyClient>());
    auto* m = Start();
    EXPECT_TRUE(m->IsTryToConnect());
    EXPECT_FALSE(GameServicesManager::IsInitialized());
}

TEST_F(GameServices, AFolderThatIsAFileCannotSignIn) {
    // A plain file takes the folder's place, so no directory can be created beneath it and the
    // client has nowhere to write.
    std::ofstream(folder) << "not a folder";
    GameServicesManager::UseCloudFolder(folder + "/sub");
    auto* m = Start();
    EXPECT_TRUE(m->IsTryToConnect());
    EXPECT_FALSE(GameServicesManager::IsInitialized());
    EXPECT_TRUE(log->Contains("is not a writable folder"));
    fs::remove(folder);
}

TEST_F(GameServices, FirstReadOpensThenReadsAndLaterReadsGoStraightThrough) {
    GameServicesManager::UseCloudFolder(folder, "user-9");
    auto* m = Start();
    ASSERT_TRUE(GameServicesManager::IsInitialized());
    EXPECT_EQ(m->LocalUserId(), "user-9");

    std::vector<std::vector<uint8_t>> blocks;
    m->LoadGame([&](const std::vector<uint8_t>& b) { blocks.push_back(b); });
    EXPECT_TRUE(blocks.empty());  // answers come on the main loop, not during the call
    StepFrames(3);
    ASSERT_EQ(blocks.size(), 1u);
    // Nothing has been saved yet, and this is still a successful read: the callback gets an empty
    // block.
    EXPECT_TRUE(blocks[0].empty());
    EXPECT_TRUE(log->Contains("You must open the saved game before reading its data."));
    EXPECT_TRUE(log->Contains("Saved game opened successfully!"));
    EXPECT_TRUE(log->Contains("The saved game has no data!"));

    m->SaveGame({7, 8, 9});
    StepFrames(2);
    EXPECT_EQ(test::ReadBytes(CloudFile()), (std::vector<uint8_t>{7, 8, 9}));
    // Emptied so that the missing "You must open" line is judged on the second read alone; the
    // first one did log it.
    log->Clear();
    m->LoadGame([&](const std::vector<uint8_t>& b) { blocks.push_back(b); });
    StepFrames(2);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[1], (std::vector<uint8_t>{7, 8, 9}));
    EXPECT_FALSE(log->Contains("You must open"));
    EXPECT_TRUE(log->Contains("Saved game data has been retrieved successfully!"));
}

TEST_F(GameServices, TwoWritesBeforeTheOpenCompletesWriteOnlyTheSecond) {
    GameServicesManager::UseCloudFolder(folder);
    auto* m = Start();
    ASSERT_TRUE(GameServicesManager::IsInitialized());
    // Neither call is followed by a step, so both find the saved game unopened. Both report a
    // successful write, and the content of the second request is what the file must hold.
    m->SaveGame({1});
    m->SaveGame({2});
    StepFrames(3);
    EXPECT_EQ(log->Count("You must open the saved game before writing to it."), 2u);
    EXPECT_EQ(log->Count("Saved game data has been written successfully!"), 2u);
    EXPECT_EQ(test::ReadBytes(CloudFile()), (std::vector<uint8_t>{2}));
}

TEST_F(GameServices, AnOversizedCloudFileIsAFailedRead) {
    GameServicesManager::UseCloudFolder(folder);
    auto* m = Start();
    // Written after Start(), because SetUp() removed the folder and an ofstream does not create
    // directories. Growing the file to one byte past the limit avoids writing that much data.
    std::ofstream(CloudFile()) << "x";
    fs::resize_file(CloudFile(), FolderGameServicesClient::kMaxSavedGameBytes + 1);
    // Starts with one byte, so an empty block afterwards proves that the callback ran and
    // delivered nothing.
    std::vector<uint8_t> block{1};
    m->LoadGame([&](const std::vector<uint8_t>& b) { block = b; });
    StepFrames(3);
    EXPECT_TRUE(block.empty());
    EXPECT_TRUE(log->Contains("Reading saved game data failed with error: "));
}

TEST_F(GameServices, CloudWritesStoppedAtAnyStepLeaveNoTemporaryAfterTheNextStart) {
    const std::string name = "VEKA_Saved_Game_1_0_0";
    // One run of the cloud folder client: sign in, open the saved game, then write it when asked.
    auto run = [&](const std::vector<uint8_t>* data) {
        // A new client for each call plays the part of a new start of the game. Each request needs
        // its own Poll() before the next, since the write uses the handle delivered by the open.
        // With null data the run stops after opening, which must be enough to remove old
        // temporaries.
        FolderGameServicesClient client(folder, "user-9");
        client.Authenticate();
        client.Poll();
        std::shared_ptr<SavedGame> game;
        client.OpenWithAutomaticConflictResolution(name, [&](std::shared_ptr<SavedGame> g, const std::string&) { game = g; });
        client.Poll();
        ASSERT_TRUE(game);
        if (data) client.WriteBinaryData(game, *data, [](std::shared_ptr<SavedGame>, const std::string&) {});
        client.Poll();
    };
    for (auto failAt : {AtomicFile::Step::Create, AtomicFile::Step::Write, AtomicFile::Step::Flush, AtomicFile::Step::Rename,
                        AtomicFile::Step::FlushFolder}) {
        const std::vector<uint8_t> data{1, 2, 3};
        // Returning false makes a step fail. With failAt set to Rename, only Rename is refused and
        // the other steps go ahead.
        AtomicFile::faultHook = [failAt](AtomicFile::Step s) { return s != failAt; };
        run(&data);
        // The hook is static, so it is taken off before the second run, which must not be
        // disturbed by the fault.
        AtomicFile::faultHook = nullptr;
        run(nullptr);
        EXPECT_TRUE(test::Temporaries(folder, name).empty()) << "stopped at step " << static_cast<int>(failAt);
    }

    // In the same run, a successful write takes away what an interrupted one left.
    FolderGameServicesClient client(folder, "user-9");
    client.Authenticate();
    std::shared_ptr<SavedGame> game;
    client.OpenWithAutomaticConflictResolution(name, [&](std::shared_ptr<SavedGame> g, const std::string&) { game = g; });
    client.Poll();
    ASSERT_TRUE(game);
    AtomicFile::faultHook = [](AtomicFile::Step s) { return s != AtomicFile::Step::Rename; };
    client.WriteBinaryData(game, {4}, [](std::shared_ptr<SavedGame>, const std::string&) {});
    client.Poll();
    AtomicFile::faultHook = nullptr;
    // Asserted first, because the final check means something only if the interrupted write did
    // leave a temporary behind.
    ASSERT_EQ(test::Temporaries(folder, name).size(), 1u);
    client.WriteBinaryData(game, {4, 5}, [](std::shared_ptr<SavedGame>, const std::string&) {});
    client.Poll();
    EXPECT_TRUE(test::Temporaries(folder, name).empty());
    EXPECT_EQ(test::ReadBytes(CloudFile()), (std::vector<uint8_t>{4, 5}));
}

}  // namespace
}  // namespace veka
