/*
 * Checks the shipped JSON content against the rules the game's loaders enforce, and checks that
 * those loaders reject broken content with a useful message. Three tests load the whole tournament
 * content and compare it with the scene table, the ending films and the translation files. The
 * damage test instead reads one raw file per case, breaks it in memory and hands it to the
 * matching parser, so nothing on disk changes. Each test loads what it needs, so they can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <regex>

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/services/ContentFile.h"
#include "platform/services/Resources.h"
#include "platform/services/StoragePaths.h"
#include "scenes/SceneTable.h"
#include "tournament/TournamentContent.h"

namespace veka {
namespace {

// Parses a data file as plain JSON, bypassing the game's own parsers. If the file cannot be
// opened, the parser sees no input and throws, which fails the calling test.
nlohmann::json Read(const std::string& file) {
    std::ifstream in(StoragePaths::DataPath(file));
    return nlohmann::json::parse(in);
}

TEST(Content, ShippedFilesLoadAndHoldTheRequiredCases) {
    const TournamentContent c = TournamentContent::Load();
    const SceneTable table = SceneTable::Load();
    ASSERT_EQ(c.competitions.size(), 7u);
    int shown = 0, hidden = 0, invisibleMissions = 0, inactive = 0;
    // The conditional yields the counter itself, so each character raises exactly one of the two.
    // Together the checks below pin the roster at eight.
    for (const auto& ch : c.characters) (ch.isHidden ? hidden : shown)++;
    EXPECT_EQ(shown, 7);
    EXPECT_EQ(hidden, 1);
    for (size_t i = 0; i < c.competitions.size(); ++i) {
        const Competition& comp = c.competitions[i];
        // The order of the list must follow the MissionType enum: the competition at index 3 must
        // have the type whose value is 3.
        EXPECT_EQ(int(comp.type), int(i));
        inactive += comp.isActive() ? 0 : 1;
        for (const auto& m : comp.missions) invisibleMissions += m.isVisible() ? 0 : 1;
        // Only these two types are required to have missions here; another competition may be
        // empty and still pass.
        if (comp.type == MissionType::EXPLOSIVE || comp.type == MissionType::STEALTH) {
            EXPECT_FALSE(comp.missions.empty());
        }
    }
    EXPECT_GE(invisibleMissions, 1);
    EXPECT_GE(inactive, 1);
    // One scene entry per Level: a level added to the enum without an entry fails here.
    EXPECT_EQ(table.LevelMap.size(), size_t(EnumCount<Level>()));
}

TEST(Content, EveryCharacterHasItsShippedEndingVideo) {
    const TournamentContent c = TournamentContent::Load();
    for (const auto& ch : c.characters) {
        // The path comes from the character's id, so adding a character to the roster also means
        // shipping a film for it.
        const std::string path = c.settings.ressourcesPath.EndingVideoPath(ch.id);
        EXPECT_TRUE(Resources::Resolve(path, {".mp4"})) << path;
    }
}

TEST(Content, TranslationsCoverEveryTermInBothLanguages) {
    const TournamentContent c = TournamentContent::Load();
    // These terms are not gathered from the content by the loops below, so a new one has to be
    // added by hand. The set also drops duplicates, so a text shared by several missions is
    // checked once.
    std::set<std::string> terms{"Dojo/Bot", "Dojo/NoBot", "Dojo/Player", "Dojo/Years", "Epreuves/ComingSoon", "Options/YES", "Options/NO"};
    for (const auto& n : EnumNames<DifficultyMode>::names) terms.insert("Options/Difficulty_" + std::string(n));
    for (const auto& ch : c.characters)
        for (const auto& t : {ch.name, ch.description, ch.ability.force_text, ch.ability.weakness_text}) terms.insert("Dojo/" + t);
    for (const auto& comp : c.competitions) {
        terms.insert("Epreuves/" + comp.name);
        terms.insert("Epreuves/" + comp.description);
        for (const auto& m : comp.missions) {
            terms.insert("Epreuves/" + m.name);
            terms.insert("Epreuves/" + m.description);
        }
    }
    for (const char* lang : {"i18n/en.json", "i18n/fr.json"}) {
        const auto table = Read(lang);
        // contains must come first: operator[] on a const JSON object requires the key to exist. A
        // blank translation counts as missing.
        for (const auto& t : terms) EXPECT_TRUE(table.contains(t) && !table[t].get<std::string>().empty()) << lang << " " << t;
    }
}

// French speaks to the player in one register, "tu", everywhere: no "vous", and no imperatives in "-ez".
TEST(Content, TheFrenchTextsSpeakToThePlayerAsTu) {
    // Groups 1 and 3 stand in for word boundaries and group 2 is the word itself, so "vos" is
    // found in "vos armes" but not inside a longer word such as "dévoste".
    const std::regex formal(R"((^|[^\w])(vous|votre|vos|\w*ez)($|[^\w]))", std::regex::icase);
    const nlohmann::json table = Read("i18n/fr.json");
    for (auto it = table.begin(); it != table.end(); ++it) {
        std::smatch m;
        const std::string& term = it.key();
        // The match object keeps iterators into the searched string, so the text needs a named
        // copy that outlives m.
        const std::string s = it.value().get<std::string>();
        // These three words end in -ez without being verbs in the formal register.
        if (std::regex_search(s, m, formal) && m[2] != "chez" && m[2] != "assez" && m[2] != "nez")
            ADD_FAILURE() << term << ": \"" << m[2] << "\" in " << s;
    }
}

// Each case damages one shipped file at one place; the message must name the file, the place and the expectation.
TEST(Content, DamagedFilesStopWithFilePathAndExpectation) {
    // pointer is a JSON pointer to the damaged place; value is ignored when erase is true. Every
    // fragment in says must occur in the error message, and an empty says means the changed file
    // must still parse.
    struct Case { const char* file; const char* pointer; nlohmann::json value; bool erase; std::vector<std::string> says; };
    // The reported place can differ from the damaged one. Hiding mission 0 of competition 1 is
    // reported at mission 1, which is then a visible mission behind a hidden one.
    const Case cases[] = {
        {"roster.json", "/characters/2/id", 5, false, {"roster.json", "/characters/2/id", "position, 2"}},
        {"roster.json", "/characters/0/ability/force", "SPEAR", false, {"/characters/0/ability/force", "one of SHURIKEN"}},
        {"roster.json", "/characters/3/age", "old", false, {"/characters/3/age", "an integer"}},
        {"roster.json", "/characters/4/ability/force", "STEALTH", false, {"/characters", "force is BLOWGUN"}},
        {"competitions.json", "/competitions/1/type", "SHURIKEN", false, {"competitions.json", "/competitions/1/type", "no other competition"}},
        {"competitions.json", "/competitions/0/missions/1/maxScore", 0, false, {"/competitions/0/missions/1/maxScore", "from 1"}},
        {"competitions.json", "/competitions/0/missions/0/scoreType", nlohmann::json::array(), false, {"/competitions/0/missions/0/scoreType", "non-empty"}},
        {"competitions.json", "/competitions/0/missions/0/level", "LOADING", false, {"/competitions/0/missions/0/level", "a mission scene"}},
        {"competitions.json", "/competitions/3/missions/1/level", "PIRATE", false, {"/competitions", "BARQUE"}},
        {"competitions.json", "/competitions/1/missions/4/visible", true, false, {}},  // still valid: the hidden one was last
        {"competitions.json", "/competitions/1/missions/0/visible", false, false, {"/competitions/1/missions/1/visible", "visible missions come first"}},
        {"competitions.json", "/competitions/2/missions/0/name", nullptr, true, {"/competitions/2/missions/0/name", "missing"}},
        {"tournament.json", "/RangeScoreBotWeak", {0.7, 0.2}, false, {"tournament.json", "/RangeScoreBotWeak", "low <= high"}},
        {"tournament.json", "/RangeScoreBot", {0.5, 1e30}, false, {"tournament.json", "/RangeScoreBot", "high <= 1"}},
        {"tournament.json", "/nbLuckyCard", 40, false, {"/nbLuckyCard", "from 0 to 20"}},
        {"tournament.json", "/missionType_sprites/6", nullptr, true, {"/missionType_sprites", "7 pictures"}},
        {"scenes.json", "/LevelMap/CREDIT", nullptr, true, {"scenes.json", "/LevelMap/CREDIT", "missing"}},
        {"scenes.json", "/LevelMap/PODIUM", 3, false, {"/LevelMap/PODIUM", "no other level"}},
        {"scenes.json", "/back/OPTION/backLevel", "NOWHERE", false, {"/back/OPTION/backLevel", "one of MAIN"}},
    };
    for (const Case& c : cases) {
        // The file is read afresh for each case, so damage from one case never reaches the next.
        nlohmann::json doc = Read(c.file);
        const nlohmann::json::json_pointer ptr(c.pointer);
        if (c.erase) {
            // A value can only be removed through its parent. An array needs a number, so
            // "/missionType_sprites/6" erases index 6, while an object takes the last part as its
            // key, such as CREDIT.
            auto& parent = doc[ptr.parent_pointer()];
            if (parent.is_array()) parent.erase(size_t(std::stoul(ptr.back())));
            else parent.erase(ptr.back());
        } else {
            doc[ptr] = c.value;
        }
        // This stays outside the try block: the damaged document is still well-formed JSON, so an
        // error here must fail the test and not pass for the expected message.
        const ContentFile file = ContentFile::Parse(doc.dump(), c.file);
        // A std::string makes the comparisons below compare characters; two const char pointers
        // would compare addresses.
        const std::string name = c.file;
        std::string message;
        try {
            if (name == "roster.json") TournamentContent::ParseRoster(file);
            else if (name == "competitions.json") TournamentContent::ParseCompetitions(file);
            else if (name == "tournament.json") TournamentContent::ParseSettings(file);
            else SceneTable::Parse(file);
        } catch (const ContentError& e) {
            // Only ContentError is accepted. Any other exception escapes and fails the test.
            message = e.what();
        }
        if (c.says.empty()) {
            EXPECT_EQ(message, "") << c.pointer;
            continue;
        }
        // If the parser wrongly accepts the damage, message is still empty, no fragment is found
        // and the case fails, so no separate check for a throw is needed.
        for (const auto& fragment : c.says) EXPECT_NE(message.find(fragment), std::string::npos) << c.pointer << ": " << message;
    }
}

TEST(Content, NotJsonAtAll) {
    // The text stops inside an open array. The syntax error must surface as ContentError, not as
    // the JSON library's own exception type.
    EXPECT_THROW(ContentFile::Parse("{\"characters\": [", "roster.json"), ContentError);
}

}  // namespace
}  // namespace veka
