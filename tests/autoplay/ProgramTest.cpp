/*
 * Runs the built program from the command line and judges it by exit code, printed text, JSON
 * reports and the files it leaves behind. Each test owns a ProgramRun, whose scratch folder holds
 * the recordings and reports, and whose data folder carries state from one run to the next within
 * that test. The usual path is to play a mission with a fixed seed, write a recording and a
 * report, then replay the recording and compare the two reports without their machine-dependent
 * fields. Other tests feed in altered recordings or bad arguments and check the refusal. The
 * output and any reused report name hold only the latest run, so they are read before the next
 * one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <climits>
#include <cstdlib>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "platform/input/ReplayFormat.h"
#include "platform/services/DataFolderLock.h"

namespace veka {
namespace {

using test::ProgramRun;

// A report without what changes from one run to the next on the same input.
nlohmann::json Repeatable(nlohmann::json report) {
    // Time spent and peak memory vary with the machine, so they cannot take part in an equality
    // check. Only keys at the top level are erased: a report that nests one report per mission
    // needs this call for each entry as well.
    report.erase("wallMs");
    report.erase("peakRssKb");
    return report;
}

// Gives the arguments shared by the practice runs. Neither a report nor a recording is asked for
// here, so callers append "--report" or "--record" with a path of their own.
std::vector<std::string> Practice(const std::string& skill, const std::string& seed) {
    return {"--scene", "practice", "--practice-controls", "--autoplay", "--skill", skill, "--seed", seed};
}

TEST(AutoplayProgram, ARecordedMissionReplaysToTheSameReportEveryTime) {
    ProgramRun run;
    std::vector<std::string> args = {"--scene", "OTAGE", "--autoplay", "--skill", "0.6", "--seed", "21"};
    // Recording and report come from the same run, which makes played.json the reference that both
    // replays below are held against.
    args.insert(args.end(), {"--record", run.Path("mission.vrp"), "--report", run.Path("played.json")});
    ASSERT_EQ(run.Run(args), 0) << run.output();
    const auto played = run.Json("played.json");
    ASSERT_TRUE(played) << run.output();
    // Presence is checked with EXPECT, so one run lists every missing key instead of ending at the
    // first.
    for (const char* key : {"level", "mode", "character", "missionId", "competition", "ending", "score", "maxScore",
                            "components", "grade", "hits", "minorHits", "misses", "throws", "gameSeconds", "frames",
                            "wallMs", "peakRssKb", "scene"})
        EXPECT_TRUE(played->contains(key)) << key;
    EXPECT_EQ((*played)["level"], "OTAGE");
    EXPECT_NE((*played)["ending"], "none");
    EXPECT_GT((*played)["hits"].get<int>(), 0);
    EXPECT_GT((*played)["peakRssKb"].get<int>(), 0);

    // The second replay starts in the data folder as the first one left it, so a replay that
    // depended on leftover state would show up as a difference here.
    for (const char* again : {"replayed.json", "replayed-again.json"}) {
        ASSERT_EQ(run.Run({"--replay", run.Path("mission.vrp"), "--report", run.Path(again)}), 0) << run.output();
        const auto replayed = run.Json(again);
        ASSERT_TRUE(replayed) << run.output();
        EXPECT_EQ(Repeatable(*replayed), Repeatable(*played)) << again;
    }
}

TEST(AutoplayProgram, ARunPlayedWithThePlayersAidsReplaysWithThemWithoutBeingToldAgain) {
    ProgramRun run;
    // The pace and the tap setting are given only on this command line. The replay below gets
    // nothing but the recording's path, so an equal report means that both travelled inside the
    // recording.
    ASSERT_EQ(run.Run({"--scene", "SAMOURAI", "--mission", "1", "--autoplay", "--seed", "5", "--game-speed", "60",
                       "--tap-to-throw", "--record", run.Path("aided.vrp"), "--report", run.Path("aided.json")}),
              0)
        << run.output();
    const auto played = run.Json("aided.json");
    ASSERT_TRUE(played) << run.output();
    EXPECT_EQ((*played)["pace"].get<int>(), 60);
    ASSERT_EQ(run.Run({"--replay", run.Path("aided.vrp"), "--report", run.Path("again.json")}), 0) << run.output();
    const auto replayed = run.Json("again.json");
    ASSERT_TRUE(replayed) << run.output();
    EXPECT_EQ(Repeatable(*replayed), Repeatable(*played));
}

TEST(AutoplayProgram, TheSameSeedPlaysTheSameMissionAndAnotherSeedPlaysAnother) {
    ProgramRun run;
    // ASSERT macros return without a value and cannot be used in a lambda that returns a report,
    // hence EXPECT here.
    auto report = [&](const std::string& seed, const std::string& name) {
        auto args = Practice("0.3", seed);
        args.insert(args.end(), {"--report", run.Path(name)});
        EXPECT_EQ(run.Run(args), 0) << run.output();
        return Repeatable(run.Json(name).value_or(nlohmann::json()));
    };
    const auto first = report("5", "a.json");
    EXPECT_EQ(report("5", "b.json"), first);
    // Without this check a program that ignored its seed would pass the comparison above.
    EXPECT_NE(report("6", "c.json"), first);
}

TEST(AutoplayProgram, AGoodPlayerScoresBetterThanABadOne) {
    ProgramRun run;
    for (const char* seed : {"1", "2", "3"}) {
        // Index 0 holds the score at skill 0 and index 1 the score at skill 1, both for the same
        // seed.
        int scores[2] = {0, 0};
        for (int s = 0; s < 2; ++s) {
            auto args = Practice(s == 0 ? "0" : "1", seed);
            args.insert(args.end(), {"--report", run.Path("r.json")});
            ASSERT_EQ(run.Run(args), 0) << run.output();
            // Both runs write r.json, so the score is taken out before the next run replaces the
            // file. A missing report makes value() throw, which fails the test.
            scores[s] = run.Json("r.json").value()["score"].get<int>();
        }
        EXPECT_GT(scores[1], scores[0]) << "seed " << seed;
        // At full skill the score is exactly 1000 for each of the three seeds, so a change to
        // practice scoring or to the autoplayer's aim shows here even when the order of the two
        // players holds.
        EXPECT_EQ(scores[1], 1000) << "seed " << seed;
    }
}

TEST(AutoplayProgram, ADamagedReplayIsRefusedWithItsPlaceAndNothingIsWritten) {
    ProgramRun run;
    auto args = Practice("1", "4");
    args.insert(args.end(), {"--record", run.Path("good.vrp")});
    ASSERT_EQ(run.Run(args), 0) << run.output();
    std::ifstream in(run.Path("good.vrp"), std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Guards the fixed positions used below: byte 30, the middle, and the cut 16 bytes before the
    // end must all lie inside the recording.
    ASSERT_GT(good.size(), 200u);

    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // Exactly one bit changes, in the middle byte. For a recording of 1000 bytes that is byte 500,
    // the same place where the first case cuts the file.
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x04;
    std::string flippedHeader = good;
    // Byte 30 lies past the 20 fixed bytes that open the file, within the variable part of the
    // header, so this damage must be reported as the header's and not the frames'.
    flippedHeader[30] ^= 0x80;
    const std::vector<Case> cases = {
        {"cut in a chunk", good.substr(0, good.size() / 2), "truncated"},
        {"cut before the end record", good.substr(0, good.size() - 16), "truncated"},
        {"a bit flipped in the frames", flipped, "checksum mismatch"},
        {"a bit flipped in the header", flippedHeader, "header checksum mismatch"},
        {"empty", "", "truncated"},
    };
    for (const Case& c : cases) {
        // The run that made the recording also used this data folder. It is emptied before each
        // case so that any file found afterwards was written by the refused replay.
        std::filesystem::remove_all(run.folder() / "data");
        std::filesystem::create_directories(run.folder() / "data");
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before the program opens them. Binary mode keeps them unchanged on platforms that
        // translate line ends.
        std::ofstream(run.Path("bad.vrp"), std::ios::binary) << c.bytes;
        EXPECT_EQ(run.Run({"--replay", run.Path("bad.vrp"), "--report", run.Path("bad.json")}), 1) << c.name;
        // The refusal must name the file and a numeric offset, whatever the damage. The reason
        // itself is checked separately below.
        EXPECT_TRUE(std::regex_search(run.output(), std::regex("replay .*bad.vrp refused: offset [0-9]+: ")))
            << c.name << ": " << run.output();
        EXPECT_NE(run.output().find(c.reason), std::string::npos) << c.name << ": " << run.output();
        // The message is built only when the check fails, that is when the list has an entry, so
        // front() is not called on an empty list.
        EXPECT_TRUE(run.DataFiles().empty()) << c.name << " wrote " << run.DataFiles().front();
        EXPECT_FALSE(std::filesystem::exists(run.Path("bad.json"))) << c.name;
    }
}

TEST(AutoplayProgram, AReplayWhoseHeaderAsksForNonsenseIsRefusedBeforeAnythingIsCreated) {
    ProgramRun run;
    auto args = Practice("1", "4");
    args.insert(args.end(), {"--record", run.Path("good.vrp")});
    ASSERT_EQ(run.Run(args), 0) << run.output();
    std::ifstream in(run.Path("good.vrp"), std::ios::binary);
    const std::vector<uint8_t> good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ReplayError error;
    const auto file = ReplayFile::Parse(good, error);
    ASSERT_TRUE(file) << error.Describe();
    // The header is 20 fixed bytes plus a length stored with its lowest byte first at offsets 12
    // to 14. Bytes 0x2C, 0x01, 0x00 give 44 + 256 = 300, so the frames start at byte 320. The
    // casts widen each byte before it is shifted.
    const size_t headerBytes = 20 + (size_t(good[12]) | size_t(good[13]) << 8 | size_t(good[14]) << 16);
    // The recorded header with one setting changed, and the recorded frames.
    auto with = [&](const std::string& key, const std::string& value) {
        // Works on a copy, so each case changes one setting of the recorded header and inherits
        // nothing from the case before.
        ReplayHeader header = file->header();
        bool found = false;
        for (auto& [k, v] : header.settings)
            if (k == key) v = value, found = true;
        // A setting the recording did not store is appended, so the case still reaches the program
        // instead of replaying an unchanged header.
        if (!found) header.settings.emplace_back(key, value);
        std::vector<uint8_t> bytes;
        // The header is encoded anew because the new value may differ in length from the old one.
        // The refusals expected below name the setting, not a checksum, so the altered header has
        // to be well formed.
        replay_format::AppendHeader(bytes, header);
        bytes.insert(bytes.end(), good.begin() + std::ptrdiff_t(headerBytes), good.end());
        return bytes;
    };
    struct Case {
        std::string key, value, reason;
    };
    // The cases cover separate stages: 4294967296 is 2^32, one more than 32 unsigned bits hold,
    // and fails as a number, while character 99 is a valid number and fails only when the
    // character is looked up.
    const std::vector<Case> cases = {
        {"mission", "abc", "\"mission\" is not a whole number"},
        {"mission", "4294967296", "\"mission\" is not a whole number"},
        {"character", "-1", "\"character\" is not a whole number"},
        {"character", "99", "--character: no such character"},
        {"mode", "HARD", "\"mode\" is not APPRENTI"},
        {"scene", "NOWHERE", "--scene NOWHERE: not a mission scene"},
        {"launch", "everything", "\"launch\" is not mission"},
    };
    // Removed once, before the loop, because no case may bring it back. This is stricter than the
    // damaged-file test, where the folder exists and only has to stay empty.
    std::filesystem::remove_all(run.Path("data"));
    for (const Case& c : cases) {
        const auto bytes = with(c.key, c.value);
        std::ofstream(run.Path("bad.vrp"), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                   std::streamsize(bytes.size()));
        EXPECT_EQ(run.Run({"--replay", run.Path("bad.vrp"), "--report", run.Path("bad.json")}), 1) << c.value << ": " << run.output();
        EXPECT_NE(run.output().find("bad.vrp refused: "), std::string::npos) << c.value << ": " << run.output();
        EXPECT_NE(run.output().find(c.reason), std::string::npos) << c.value << ": " << run.output();
        EXPECT_FALSE(std::filesystem::exists(run.Path("data"))) << c.value << ": the data folder or its log was made";
        EXPECT_FALSE(std::filesystem::exists(run.Path("bad.json"))) << c.value;
    }
}

TEST(AutoplayProgram, ASoakPlaysEveryBuiltLevelInEveryModeAndMeasuresMemory) {
    ProgramRun run;
    // A soak of 0 makes one full pass. The exact mode lists below would fail if a level were
    // played twice in a mode or if the modes came in another order.
    ASSERT_EQ(run.Run({"--autoplay", "--soak", "0", "--seed", "9", "--report", run.Path("soak.json")}), 0) << run.output();
    const auto soak = run.Json("soak.json");
    ASSERT_TRUE(soak) << run.output();
    const auto& missions = (*soak)["missions"];
    ASSERT_GE(missions.size(), 3u);
    // The summary's count has to agree with the number of entries actually listed.
    EXPECT_EQ((*soak)["soak"]["missions"].get<size_t>(), missions.size());
    std::vector<std::string> practiceModes;
    for (const auto& m : missions) {
        EXPECT_NE(m["ending"], "none") << m.dump();
        // An ending alone could be reached by a mission that stopped at once, so more than one
        // second of game time is required too.
        EXPECT_GT(m["gameSeconds"].get<double>(), 1.0) << "the clock ran: " << m.dump();
        if (m["level"] == "practice") practiceModes.push_back(m["mode"]);
    }
    EXPECT_EQ(practiceModes, (std::vector<std::string>{"APPRENTI", "NINJA", "ELITE"}));
    // Every built level is played in every mode, and its throws are counted.
    for (const char* level : {"OTAGE", "SAMOURAI", "PASSERELLE", "CASCADE", "VOLEUR", "WAGONNET"}) {
        std::vector<std::string> modes;
        for (const auto& m : missions)
            if (m["level"] == level) {
                modes.push_back(m["mode"]);
                EXPECT_GT(m["throws"].get<int>(), 0) << m.dump();
            }
        EXPECT_EQ(modes, (std::vector<std::string>{"APPRENTI", "NINJA", "ELITE"})) << level;
    }
    EXPECT_GT((*soak)["soak"]["rssStartKb"].get<int>(), 0);
    EXPECT_GT((*soak)["soak"]["rssEndKb"].get<int>(), 0);

    // A full pass holds at least 21 missions, three practice runs and six levels in three modes,
    // so a result of exactly five shows that a positive count ends the soak part-way.
    ASSERT_EQ(run.Run({"--autoplay", "--soak", "5", "--seed", "9", "--report", run.Path("five.json")}), 0) << run.output();
    EXPECT_EQ(run.Json("five.json").value()["missions"].size(), 5u);
}

TEST(AutoplayProgram, EveryBuiltLevelIsWonInEveryModeAtSixtyPercentWithThePlayersAids) {
    ProgramRun run;
    // The practice room is won through its maintainers' scoring buttons.
    ASSERT_EQ(run.Run({"--autoplay", "--soak", "0", "--seed", "9", "--game-speed", "60", "--tap-to-throw", "--assisted-aim",
                       "20", "--hold-free-bow", "--easy-slash", "--practice-controls", "--report", run.Path("aided.json")}),
              0)
        << run.output();
    const auto soak = run.Json("aided.json");
    ASSERT_TRUE(soak) << run.output();
    size_t played = 0;
    for (const auto& m : (*soak)["missions"]) {
        EXPECT_EQ(m["ending"], "WIN") << m.dump();
        EXPECT_EQ(m["pace"].get<int>(), 60) << m.dump();
        // The comparison adds 1 for a built level and 0 for the practice room, which keeps the
        // practice runs from helping to reach the minimum below.
        played += m["level"] != "practice";
    }
    EXPECT_GE(played, 24u);  // eight built levels at least, three modes each
}

TEST(AutoplayProgram, AWholeTournamentIsPlayedThroughTheMenusToThePodiumAndBack) {
    ProgramRun run;
    ASSERT_EQ(run.Run({"--autoplay", "--game", "TOURNAMENT", "--mode", "APPRENTI", "--character", "2", "--skill", "0.7",
                       "--seed", "12", "--record", run.Path("game.vrp"), "--report", run.Path("game.json")}),
              0)
        << run.output();
    const auto game = run.Json("game.json");
    ASSERT_TRUE(game) << run.output();
    EXPECT_EQ((*game)["scene"], "MAIN") << "the credits led back to the main menu";
    const auto& missions = (*game)["missions"];
    // The loop below would pass on an empty list, so the exact number is required first.
    ASSERT_EQ(missions.size(), 19u) << "every mission of every counted competition";
    int32_t scored = 0;
    std::set<std::string> levels;
    for (const auto& m : missions) {
        EXPECT_EQ(m["mode"], "APPRENTI") << m.dump();
        EXPECT_EQ(m["character"], 2) << m.dump();
        EXPECT_NE(m["ending"], "none") << m.dump();
        // Several missions share a level, so the set reduces the 19 missions to their distinct
        // levels.
        levels.insert(m["level"].get<std::string>());
        scored += m["score"].get<int32_t>();
        // The blowgun's trials are played for real, dart by dart.
        if (m["level"] == "SURVEILLANCE" || m["level"] == "MERCENAIRE") EXPECT_GT(m["throws"].get<int>(), 0) << m.dump();
    }
    EXPECT_EQ(levels.size(), 10u) << "built trials and placeholders alike";

    // The standings are those of the missions played: the human's total is the sum of its scores, every
    // participant has a rank, and the list is sorted.
    const auto& standings = (*game)["standings"];
    ASSERT_EQ(standings.size(), 7u);
    // Starting from the largest value lets the first participant pass. Each later total may equal
    // the one before it but not exceed it, so ties are accepted.
    int32_t previous = INT32_MAX;
    for (const auto& p : standings) {
        EXPECT_LE(p["total"].get<int32_t>(), previous) << p.dump();
        previous = p["total"].get<int32_t>();
        EXPECT_GE(p["rank"].get<int>(), 1) << p.dump();
        if (p["type"] == "HUMAN") {
            // The human takes the id given by "--character 2", and its total must equal the sum
            // gathered from the missions above.
            EXPECT_EQ(p["id"], 2);
            EXPECT_EQ(p["total"].get<int32_t>(), scored);
        }
    }

    // The recording plays the same game again, mission for mission, from a fresh state of its own: the save
    // the recording left in the data folder is neither read nor written.
    std::ifstream savedBefore(run.Path("data/savedGames.gd"), std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(savedBefore)), std::istreambuf_iterator<char>());
    // An unreadable save would be read as an empty string, and two empty strings would compare
    // equal after the replay. This makes sure there is something to compare.
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(run.Run({"--replay", run.Path("game.vrp"), "--report", run.Path("again.json")}), 0) << run.output();
    // A missing report becomes an empty object, so the loop below finds no missions in it and the
    // comparison fails with a readable difference instead of an exception.
    auto again = run.Json("again.json").value_or(nlohmann::json::object());
    auto first = *game;
    // Each mission entry carries its own time and memory figures, which are removed here. The
    // outer ones are removed in the comparison that follows.
    for (auto* report : {&first, &again})
        for (auto& m : (*report)["missions"]) m = Repeatable(m);
    EXPECT_EQ(Repeatable(again), Repeatable(first));
    std::ifstream savedAfter(run.Path("data/savedGames.gd"), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(savedAfter)), std::istreambuf_iterator<char>()), before);

    // Leaving the podium cleared the finished tournament: the save holds no human to continue with.
    ASSERT_EQ(std::system(("\"" VEKA_SAVE_TOOL "\" dump \"" + run.Path("data/savedGames.gd") + "\" > \"" +
                           run.Path("save.json") + "\"").c_str()),
              0);
    const auto save = run.Json("save.json");
    ASSERT_TRUE(save);
    // Records that a HUMAN slot was seen at all. Without it, a save that lacked the slot would
    // pass because the check inside the loop never ran.
    bool solo = false;
    for (const auto& slot : (*save)["gameData"]["soloData"]["players"])
        if (slot["key"] == "HUMAN") {
            solo = true;
            EXPECT_TRUE(slot["value"].empty()) << slot.dump();
        }
    EXPECT_TRUE(solo) << save->dump();
}

TEST(AutoplayProgram, EveryAuthoredMissionOfEveryCompetitionIsChosenByItsCompetitionAndId) {
    ProgramRun run;
    ASSERT_EQ(run.Run({"--print-content"}), 0) << run.output();
    // Other text may be printed ahead of the content, so parsing starts at the first '['. That
    // text must not contain a '[' itself, and output without one makes substr throw.
    const auto competitions = nlohmann::json::parse(run.output().substr(run.output().find('[')));
    std::set<std::string> types;
    for (const auto& c : competitions)
        for (const auto& m : c["missions"]) {
            // Hidden missions are skipped because the command line accepts only visible ones; the
            // refusal of STEALTH:2 in a later test says so.
            if (!m["visible"].get<bool>()) continue;
            const std::string type = c["type"], level = m["level"], id = std::to_string(m["id"].get<int>());
            types.insert(type);
            SCOPED_TRACE(type + ":" + id + " " + level);
            ASSERT_EQ(run.Run({"--scene", level, "--mission", type + ":" + id, "--autoplay", "--frames", "20", "--report",
                               run.Path("chosen.json")}),
                      0)
                << run.output();
            // The defaults, an empty object, empty strings and -1, turn a missing report or field
            // into failed comparisons rather than an exception.
            const auto report = run.Json("chosen.json").value_or(nlohmann::json::object());
            EXPECT_EQ(report.value("level", ""), level);
            EXPECT_EQ(report.value("competition", ""), type);
            EXPECT_EQ(report.value("missionId", -1), m["id"].get<int>());
        }
    // Shows that the loop really reached these two competitions, since content without them would
    // otherwise pass unnoticed.
    EXPECT_TRUE(types.count("STEALTH") && types.count("EXPLOSIVE"));

    // A bare id is the first competition's that holds it; a mission named by hand plays without the autoplayer,
    // and a recording names its competition, so that its replay plays the same mission.
    ASSERT_EQ(run.Run({"--scene", "SURVEILLANCE", "--mission", "0", "--autoplay", "--frames", "20", "--report",
                       run.Path("bare.json")}),
              0);
    // Both BLOWGUN and STEALTH hold a mission 0 in this level, so the bare id has two candidates
    // and must settle on BLOWGUN.
    EXPECT_EQ(run.Json("bare.json").value()["competition"], "BLOWGUN");
    ASSERT_EQ(run.Run({"--scene", "SURVEILLANCE", "--mission", "STEALTH:0", "--frames", "20", "--record",
                       run.Path("hand.vrp"), "--report", run.Path("hand.json")}),
              0)
        << run.output();
    EXPECT_EQ(run.Json("hand.json").value()["competition"], "STEALTH");
    // STEALTH is the telling choice for a replay: a recording that kept only the id 0 would come
    // back as BLOWGUN.
    ASSERT_EQ(run.Run({"--replay", run.Path("hand.vrp"), "--report", run.Path("again.json")}), 0) << run.output();
    EXPECT_EQ(run.Json("again.json").value()["competition"], "STEALTH");
}

TEST(AutoplayProgram, ConflictingAndUnsupportedRequestsAreNamed) {
    ProgramRun run;
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Each entry is refused for its arguments alone and must exit with 2, unlike a refused replay
    // file, which exits with 1.
    const std::vector<Case> cases = {
        {{"--game", "TOURNAMENT"}, "--game needs --autoplay"},
        {{"--autoplay", "--game", "TOURNAMENT", "--scene", "practice"}, "--game plays from the first scene"},
        {{"--autoplay", "--game", "DUEL"}, "--game expects TOURNAMENT, VERSUS or TRAINING"},
        {{"--autoplay", "--character", "99"}, "--character: no shown ninja has the id 99"},
        {{"--autoplay", "--scene", "practice", "--replay", "x.vrp"}, "--autoplay and --replay exclude each other"},
        {{"--autoplay", "--soak", "2", "--record", "x.vrp"}, "--soak cannot be recorded"},
        {{"--autoplay", "--scene", "MAIN"}, "not a mission scene"},
        {{"--autoplay", "--scene", "practice", "--mode", "HARD"}, "--mode expects APPRENTI, NINJA or ELITE"},
        {{"--scene", "SURVEILLANCE", "--mission", "STEALTH:2"},
         "--mission STEALTH:2: no visible mission of SURVEILLANCE has this id in STEALTH; its missions are BLOWGUN:0, "
         "BLOWGUN:2, STEALTH:0"},
        {{"--scene", "OTAGE", "--mission", "BOW:"}, "expected a mission id or COMPETITION:ID (such as STEALTH:0)"},
        {{"--mission", "1"}, "--mission needs --scene"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run.Run(c.args), 2) << c.message;
        EXPECT_NE(run.output().find(c.message), std::string::npos) << run.output();
    }
}

TEST(AutoplayProgram, TheCommandLineRefusesWhatItCannotDoAndSaysWhatItAccepts) {
    ProgramRun run;
    struct Case {
        std::vector<std::string> args;
        int code;
        std::vector<const char*> said;
    };
    // The last three entries are accepted and exit with 0: scene names match in any letter case
    // and are reported in their own spelling, and an unknown language only brings a notice. They
    // stop after two frames to stay short.
    const std::vector<Case> cases = {
        {{"--scene", "nonsense"}, 2, {"no scene \"nonsense\"", "OTAGE", "MAIN", "practice"}},
        {{"--size", "10x10"}, 2, {"too small", "400x300"}},
        {{"--size", "wide"}, 2, {"expected WxH"}},
        {{"--scene", "otage", "--frames", "2"}, 0, {"scene \"OTAGE\""}},
        {{"--scene", "PRACTICE", "--frames", "2"}, 0, {"scene \"practice\""}},
        {{"--lang", "xx", "--frames", "2"}, 0, {"no translations for language \"xx\"; the game stays in \"en\""}},
    };
    for (const Case& c : cases) {
        // Uses the first two arguments as the label, so every case must have at least two.
        SCOPED_TRACE(c.args.front() + " " + c.args[1]);
        EXPECT_EQ(run.Run(c.args), c.code) << run.output();
        for (const char* text : c.said) EXPECT_NE(run.output().find(text), std::string::npos) << text << "\n" << run.output();
    }
}

TEST(AutoplayProgram, ASecondCopyOnTheSameDataFolderRefusesToStartAndSaysWhy) {
    ProgramRun run;
    ASSERT_EQ(run.Run({"--frames", "1"}), 0) << run.output();  // makes the folder
    {
        // The test process itself plays the first copy by holding the lock. The inner scope
        // matters: the lock is given up when this object is destroyed, before the last run.
        DataFolderLock running;  // the first copy
        ASSERT_EQ(running.Acquire(run.Path("data")), DataFolderLock::Result::held);
        EXPECT_EQ(run.Run({"--frames", "1"}), 1);
        EXPECT_NE(run.output().find("another Veka is running"), std::string::npos) << run.output();
    }
    // The same command now succeeds, so the refusal came from the held lock and the refused start
    // left nothing that blocks a later one.
    EXPECT_EQ(run.Run({"--frames", "1"}), 0) << run.output();
}

}  // namespace
}  // namespace veka
