/*
 * Compares the save codec with a real Mono runtime, in both directions. The suite compiles a small
 * C# driver once, and each test exchanges files with it in a temporary folder: the driver builds,
 * dumps or reserializes a save, while EncodeSave() and DecodeSave() do the C++ side. Content is
 * compared as JSON and, where the Mono profile is used, byte by byte. If the tools are absent or
 * compilation fails, a stored reason makes each test skip.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "SaveFixtures.h"
#include "persistence/SaveCodec.h"
#include "persistence/SaveJson.h"
#include "platform/services/StoragePaths.h"

namespace veka {
namespace {

namespace fs = std::filesystem;

// True only for exit status 0. The command passes through the system shell, so built-ins and "&&"
// work in it, and its output is discarded.
bool Shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

/// Compiles the save graph's classes into Assembly-CSharp.dll and the driver beside it, once.
class MonoInterop : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!Shell("command -v mono") || !Shell("command -v mcs")) {
            reason_ = "mono or mcs is not installed (scripts/install-deps.sh --test installs mono-runtime and mono-mcs)";
            return;
        }
        const fs::path src = fs::path(StoragePaths::ContentRoot()) / "tests/persistence/mono";
        // Assigned only after the tools were found, so an early return leaves it empty and the
        // teardown has nothing to delete.
        dir_ = fs::temp_directory_path() / ("veka-mono-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        const std::string d = dir_.string();
        // The library is built first because the driver links against it; if that fails, the
        // driver is not attempted.
        if (!Shell("mcs -target:library -out:" + d + "/Assembly-CSharp.dll " + (src / "SaveGraph.cs").string()) ||
            !Shell("mcs -r:" + d + "/Assembly-CSharp.dll -out:" + d + "/Driver.exe " + (src / "Driver.cs").string()))
            reason_ = "the C# classes in " + src.string() + " do not compile";
    }
    static void TearDownTestSuite() {
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    void SetUp() override {
        if (!reason_.empty()) GTEST_SKIP() << reason_;
    }

    static std::string Path(const std::string& name) { return (dir_ / name).string(); }
    // A failed assertion returns from this helper only and the calling test runs on, so a later
    // check may fail as well.
    static void Mono(const std::string& args) { ASSERT_TRUE(Shell("cd " + dir_.string() + " && mono Driver.exe " + args)) << args; }
    static nlohmann::ordered_json MonoDump(const std::string& file) {
        Mono("dump " + Path(file) + " " + Path(file + ".json"));
        // If the dump produced no file, parse() throws and the test fails there. The ordered type
        // keeps keys in the order the driver wrote them.
        std::ifstream in(Path(file + ".json"));
        return nlohmann::ordered_json::parse(in);
    }

    static inline std::string reason_;
    static inline fs::path dir_;
};

TEST_F(MonoInterop, VekaWritesTheSameBytesAsTheRuntimeForTheSameGraph) {
    struct Case {
        const char* mode;
        std::shared_ptr<SaveData> save;
    } cases[] = {{"fresh", std::make_shared<SaveData>()}, {"build", test::FullSave()}};
    for (const auto& c : cases) {
        Mono(std::string(c.mode) + " " + Path(std::string(c.mode) + ".bin"));
        std::vector<uint8_t> ours;
        // The Mono profile is needed for a byte comparison, since the default one writes the
        // game's own names.
        EncodeSave(*c.save, ours, SaveProfile::Mono());
        const auto theirs = test::ReadBytes(Path(std::string(c.mode) + ".bin"));
        size_t at = 0;
        while (at < ours.size() && at < theirs.size() && ours[at] == theirs[at]) ++at;
        // Both checks are needed. If ours had 120 bytes and began with all 118 of theirs, the
        // first difference would be at 118 and pass; only the size check would fail.
        EXPECT_EQ(ours.size(), theirs.size()) << c.mode;
        EXPECT_EQ(at, theirs.size()) << c.mode << ": first difference at byte " << at;
    }
}

TEST_F(MonoInterop, RuntimeReadsEveryFieldOfAGameSave) {
    const auto save = test::FullSave();
    std::vector<uint8_t> bytes;
    EncodeSave(*save, bytes);  // the game's own names: 2.0 library, ObjectEqualityComparer
    test::WriteBytes(Path("game.bin"), bytes);
    EXPECT_EQ(MonoDump("game.bin"), SaveToJson(*save));
}

TEST_F(MonoInterop, VekaReadsEveryFieldOfARuntimeSave) {
    Mono("build " + Path("mono.bin"));
    const auto decoded = DecodeSave(test::ReadBytes(Path("mono.bin")));
    ASSERT_TRUE(decoded) << decoded.error().Describe();
    EXPECT_EQ(SaveToJson(**decoded), MonoDump("mono.bin"));
    // The dump shows that both readers agree; this shows that what they agree on is the expected
    // save.
    EXPECT_EQ(SaveToJson(**decoded), SaveToJson(*test::FullSave()));
}

TEST_F(MonoInterop, RuntimeRoundTripOfAGameSaveReadsBackWhole) {
    const auto save = test::FullSave();
    std::vector<uint8_t> bytes;
    EncodeSave(*save, bytes);
    test::WriteBytes(Path("in.bin"), bytes);
    // The runtime loads the game's file and writes it again, so the bytes decoded below are its
    // own output.
    Mono("reserialize " + Path("in.bin") + " " + Path("out.bin"));
    const auto decoded = DecodeSave(test::ReadBytes(Path("out.bin")));
    ASSERT_TRUE(decoded) << decoded.error().Describe();
    EXPECT_EQ(SaveToJson(**decoded), SaveToJson(*save));
}

TEST_F(MonoInterop, EnumerationValuesTheGameDoesNotKnowTravelBothWaysUnchanged) {
    const auto save = test::SaveWithUnknownValues();
    Mono("future " + Path("future.bin"));
    const auto theirs = test::ReadBytes(Path("future.bin"));
    std::vector<uint8_t> ours;
    EncodeSave(*save, ours, SaveProfile::Mono());
    EXPECT_EQ(ours, theirs) << "Veka writes the unknown values as the runtime does";

    const auto decoded = DecodeSave(theirs);
    ASSERT_TRUE(decoded) << decoded.error().Describe();
    EXPECT_EQ(SaveToJson(**decoded), MonoDump("future.bin"));
    std::vector<uint8_t> again;
    // Encoding the decoded graph again must give identical bytes, which would fail if decoding
    // replaced an unknown value with a known one.
    EncodeSave(**decoded, again, SaveProfile::Mono());
    EXPECT_EQ(again, theirs) << "written back as it was read";

    std::vector<uint8_t> game;
    // The same values once more under the default profile, this time read by the runtime.
    EncodeSave(*save, game);
    test::WriteBytes(Path("future-game.bin"), game);
    EXPECT_EQ(MonoDump("future-game.bin"), SaveToJson(*save));
}

}  // namespace
}  // namespace veka
