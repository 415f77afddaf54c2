/*
 * Checks that a save survives the way from objects to bytes, to JSON and back, both through the
 * veka-save program run in a shell and through SaveToJson and SaveFromJson called directly. The
 * fixture gives each tool test a temporary folder. SharingSave supplies a graph whose objects are
 * reached by several paths, so its JSON has to carry $id and $ref marks. Further tests alter the
 * JSON to see which nulls are accepted and which values and references are refused.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "SaveFixtures.h"
#include "persistence/SaveCodec.h"
#include "persistence/SaveJson.h"

namespace veka {
namespace {

namespace fs = std::filesystem;

/// FullSave where one bot stands under 2,000 more ids, the versus slot holds the solo humans' map, and
/// a human's clone keeps the provocation list it shares with the human.
std::shared_ptr<SaveData> SharingSave() {
    auto save = test::FullSave();
    auto& solo = *save->gameData->soloData->players;
    auto& bots = **solo.Find(PlayerType::BOT);
    const auto bot = *bots.Find(1);
    // Each insert copies the pointer and not the bot, so id 1 and ids 1000 to 2999 all lead to one
    // object.
    for (uint32_t id = 1000; id < 3000; ++id) bots.Insert(id, bot);
    const auto& humans = *solo.Find(PlayerType::HUMAN);
    auto& versus = *save->gameData->versusData->players;
    *versus.Find(PlayerType::HUMAN) = humans;
    (*versus.Find(PlayerType::BOT))->Insert(50, (*humans->Find(3))->Clone());
    return save;
}

class SaveTool : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef VEKA_SAVE_TOOL
        GTEST_SKIP() << "veka-save is not built";
#endif
        dir = fs::temp_directory_path() / ("veka-save-tool-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    // Google Test runs this even after a skip in SetUp; dir is then still empty and nothing is
    // removed.
    void TearDown() override { fs::remove_all(dir); }

    /// Runs the tool; true when it exits with 0.
    static bool Tool(const std::string& args) {
#ifdef VEKA_SAVE_TOOL
        // The command goes through a shell, which is why dump can send its output to a file with >
        // inside args. std::system returns the child's wait status, where 0 means a normal exit
        // with code 0.
        return std::system((std::string(VEKA_SAVE_TOOL) + " " + args + " 2>/dev/null").c_str()) == 0;
#else
        return false;
#endif
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    fs::path dir;
};

TEST_F(SaveTool, DumpThenWriteGivesBackTheSameFile) {
    auto kind3 = test::FullSave();
    // The kind sits in the top two bits, above 62 bits of ticks, so 3ull << 62 sets both without
    // touching the tick count.
    kind3->lastSaveDate = nrbf::DateTime::FromBits(638400000000000000ull | (3ull << 62));
    const struct {
        const char* name;
        std::shared_ptr<SaveData> save;
    } cases[] = {{"shared objects", SharingSave()}, {"date of kind 3", kind3}, {"unknown enumeration values", test::SaveWithUnknownValues()}};
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes;
        EncodeSave(*c.save, bytes);
        test::WriteBytes(Path("in.gd"), bytes);
        ASSERT_TRUE(Tool("dump " + Path("in.gd") + " > " + Path("in.json"))) << c.name;
        ASSERT_TRUE(Tool("write " + Path("in.json") + " " + Path("out.gd"))) << c.name;
        EXPECT_EQ(fs::file_size(Path("out.gd")), bytes.size()) << c.name;
        EXPECT_EQ(test::ReadBytes(Path("out.gd")), bytes) << c.name;
        EXPECT_TRUE(Tool("check " + Path("out.gd"))) << c.name;
    }

    // Shared objects are shared again in the graph read from the dump.
    const auto back = SaveFromJson(SaveToJson(*SharingSave()));
    ASSERT_TRUE(back) << back.error().Describe();
    const auto& g = *(*back)->gameData;
    const auto& bots = **g.soloData->players->Find(PlayerType::BOT);
    // These compare pointers, so equal contents in two separate objects would not pass. Id 2999 is
    // the last one SharingSave inserts.
    EXPECT_EQ(*bots.Find(1), *bots.Find(2999));
    EXPECT_EQ(*g.soloData->players->Find(PlayerType::HUMAN), *g.versusData->players->Find(PlayerType::HUMAN));
    const auto& human = **(**g.soloData->players->Find(PlayerType::HUMAN)).Find(3);
    const auto& clone = **(**g.versusData->players->Find(PlayerType::BOT)).Find(50);
    EXPECT_EQ(human.GetFields().seeProvocation, clone.GetFields().seeProvocation);
}

TEST_F(SaveTool, NullIsAcceptedWhereTheSaveAllowsItAndAKilledWritesTemporaryIsCleaned) {
    auto json = SaveToJson(*test::FullSave());
    auto& human = json["gameData"]["soloData"]["players"][0]["value"][0]["value"];
    // Indexing a non-const JSON object creates an absent key, so without this check a renamed
    // field would go unnoticed and the null below would land in a new key.
    ASSERT_TRUE(human.contains("seeProvocation")) << human.dump();
    json["idUser"] = nullptr;
    human["seeProvocation"] = nullptr;
    human["competition_scores"] = nullptr;
    human["competition_isplayed"][0]["value"] = nullptr;
    json["gameData"]["versusData"]["players"] = nullptr;
    std::ofstream(Path("nulls.json")) << json.dump();
    // What a write killed before its rename leaves.
    std::ofstream(Path(".out.gd.AbC123")) << "half";
    ASSERT_TRUE(Tool("write " + Path("nulls.json") + " " + Path("out.gd")));
    EXPECT_FALSE(fs::exists(Path(".out.gd.AbC123")));
    const auto back = DecodeSave(test::ReadBytes(Path("out.gd")));
    ASSERT_TRUE(back) << back.error().Describe();
    EXPECT_EQ((*back)->idUser, "");
    EXPECT_FALSE((*back)->gameData->versusData->players);
    const auto& player = *(**(*back)->gameData->soloData->players->Find(PlayerType::HUMAN)).begin()->value;
    EXPECT_TRUE(!player.GetFields().seeProvocation || player.GetFields().seeProvocation->empty());
    EXPECT_TRUE(player.GetFields().competition_scores.empty());
    for (const char* wrong : {R"("idUser": 5)", R"("ticks": null)"}) {
        std::string text = json.dump();
        // In the first case key becomes "idUser": up to its colon, which matches because dump()
        // without an indent puts no space after it. The replacement runs from there to the next
        // comma or brace, enough for the null and the number replaced here.
        const std::string key = std::string(wrong).substr(0, std::string(wrong).find(':') + 1);
        const size_t at = text.find(key);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, text.find_first_of(",}", at) - at, wrong);
        std::ofstream(Path("wrong.json")) << text;
        EXPECT_FALSE(Tool("write " + Path("wrong.json") + " " + Path("wrong.gd"))) << wrong;
    }
}

TEST(SaveJson, ReferencesMustNameAnEarlierObjectOfTheirKind) {
    // In the dump of SharingSave, "$id" 1 is the solo humans' map and "$id" 2 the provocation list of human 3.
    const auto json = SaveToJson(*SharingSave());
    // The cases below rely on these two marks, so a change in how the dump numbers shared objects
    // stops the test here.
    ASSERT_EQ(json["gameData"]["soloData"]["players"][0]["value"]["$id"], 1);
    ASSERT_EQ(json["gameData"]["versusData"]["players"][0]["value"], nlohmann::ordered_json({{"$ref", 1}}));
    const struct {
        const char* name;
        nlohmann::ordered_json humans;
        const char* error;
    } cases[] = {
        {"unknown id", {{"$ref", 99}}, "$ref 99 names no object"},
        {"other kind", {{"$ref", 2}}, "names an object of another kind"},
        {"id twice", {{"$id", 1}, {"$values", nlohmann::ordered_json::array()}}, "$id 1 is used twice"},
        {"more than a reference", {{"$ref", 1}, {"extra", 0}}, "nothing but $ref"},
    };
    for (const auto& c : cases) {
        // A fresh copy per case, so the cases do not add up. The changed slot comes after the solo
        // map, which has already taken $id 1.
        auto changed = json;
        changed["gameData"]["versusData"]["players"][0]["value"] = c.humans;
        const auto r = SaveFromJson(changed);
        ASSERT_FALSE(r) << c.name;
        EXPECT_NE(r.error().message.find(c.error), std::string::npos) << c.name << ": " << r.error().message;
    }
}

}  // namespace
}  // namespace veka
