/*
 * Turns the command line into one run: a normal game, an autoplayed, recorded or replayed one, or
 * the tournament's text output. Options are parsed and cross-checked first and a replay is read
 * whole; then come the data folder, seed, preferences, language, engine, content and scenes, in
 * that order, because later steps read what earlier ones left. What is played directly goes
 * through a mission plan or a game choice to the director and session; otherwise a first scene is
 * loaded. After the frames, `finish` closes the session, prints the headless summary, saves the
 * preferences and settles the exit code.
 */
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "autoplay/AutoplaySession.h"
#include "autoplay/MissionDirector.h"
#include "samples/EngineSample.h"
#include "popups/PopupManager.h"
#include "platform/app/EngineSetup.h"
#include "samples/SampleScene.h"
#include "platform/render/gl/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ReplayFormat.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/ContentFile.h"
#include "platform/services/DataFolderLock.h"
#include "platform/services/Localization.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "common/AccessibilitySettings.h"
#include "platform/services/Random.h"
#include "platform/services/StoragePaths.h"
#include "persistence/SaveManager.h"
#include "app/CommandLine.h"
#include "app/LevelTable.h"
#include "app/ReplayLaunch.h"
#include "app/SceneRegistry.h"
#include "services/GameServicesManager.h"
#include "levels/practice/PracticeScene.h"
#include "scenes/FirstScene.h"
#include "scenes/SceneTable.h"
#include "services/LanguageManager.h"
#include "tournament/TournamentCli.h"
#include "tournament/TournamentContent.h"
#include "veka/BuildInfo.h"

namespace {

// Build indices under which main registers the two samples. `FirstSceneIndex` returns them for the
// names "engine-sample" and "sample", and the headless summary compares against the first one.
// They must stay apart from `kFirstSceneIndex` (99) and from the indices
// `SceneRegistry::RegisterAll` uses.
constexpr int kEngineSampleIndex = 101;
constexpr int kDrawingSampleIndex = 102;

// Holds what the parser stored, then what main makes of it: the window size, the scene name and
// the cloud fields are changed after parsing. An empty string means the option was not given.
// Where 0 is a real choice the field is an optional, so that "not given" and 0 stay distinct.
struct Options {
    bool headless = false;
    // 0 means no limit was asked for. `Seconds` refuses 0 on the command line, so later tests for
    // `> 0` can tell a given value from a missing one; `frames` works the same way, with 1 as its
    // lowest accepted value.
    float seconds = 0.f;
    int frames = 0;
    // Its value counts only when the parser saw `--seed`; main asks the option's count, so `--seed
    // 0` is a seed like another.
    uint64_t seed = 0;
    std::string dataDir;
    std::string lang;
    std::string scene;
    bool windowed = false;
    bool skipIntro = false;
    // The raw WxH text; `CommandLine::ParseSize` turns it into `window.width` and `window.height`.
    // A replay then overwrites both with the recorded screen's size.
    std::string size;
    veka::WindowOptions window;
    std::string cloudDir;
    std::string cloudUser;
    veka::TournamentCliOptions tournament;
    bool verbose = false;
    bool watchData = false;
    bool practiceControls = false;
    // Replays, the autoplayer and reports.
    std::string record;
    std::string replay;
    std::string report;
    bool autoplay = false;
    float skill = 1.f;
    float frameTime = 1.f / 60.f;
    // Tested for presence, not for its value: `--soak 0` is a soak too, so code must write `if
    // (o.soak)` and not compare the number to decide whether one was asked for.
    std::optional<int> soak;
    /// `--mission`: ID, or COMPETITION:ID for a mission id that repeats across competitions.
    std::string mission;
    std::string game;
    // Accessibility settings for this run, beside the stored ones.
    std::optional<int> gameSpeed;
    // An empty optional leaves the stored preference alone, while 0 overrides it for this run:
    // `--assisted-aim 0` turns the aid off even when the stored choice is 20. The plain flags
    // below can only switch an aid on.
    std::optional<int> assistedAim;
    bool tapToThrow = false;
    bool holdFreeBow = false;
    bool easySlash = false;
    bool reducedMotion = false;
    std::optional<int> colourVision;
    std::optional<int> textSize;
};

/// The settings that change how a mission plays, by their names in a replay's header.
constexpr std::pair<const char*, const char*> kPlayAids[] = {
    {"gameSpeed", veka::AccessibilitySettings::GameSpeedKey},     {"assistedAim", veka::AccessibilitySettings::AssistedAimKey},
    {"tapToThrow", veka::AccessibilitySettings::TapToThrowKey},   {"holdFreeBow", veka::AccessibilitySettings::HoldFreeBowKey},
    {"easySlash", veka::AccessibilitySettings::EasySlashKey}};

/// A whole number from `lo` to `hi`; the refusal names the range.
CLI::Validator WholeNumber(long long lo, long long hi) {
    // CLI11 takes an empty string as acceptance and any other text as the refusal. The limits are
    // captured by value because the validator is used during parsing, long after this call has
    // returned.
    return CLI::Validator(
        [lo, hi](std::string& text) {
            long long value = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            // The parse must end exactly at the end of the text, so "12x" is refused although 12
            // was read, and a number too large for `long long` is refused through `ec`. An empty
            // text fails as well, since no digit is found.
            if (ec == std::errc() && end == text.data() + text.size() && value >= lo && value <= hi) return std::string();
            return "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not \"" +
                   text + "\"";
        },
        std::to_string(lo) + ".." + std::to_string(hi));
}

/// `--mission`: "ID" or "COMPETITION:ID" (a `MissionType` name); false when it is neither.
bool ParseMissionChoice(const std::string& text, std::optional<veka::MissionType>& competition, uint32_t& id) {
    // "STEALTH:0" splits into the competition STEALTH and the number "0"; "7" has no colon, so the
    // whole text is the number and `competition` stays empty. It is reset first so that a caller's
    // earlier value cannot survive. After a false return `id` may still have been written, as with
    // "12x", and must not be used.
    const auto colon = text.find(':');
    const std::string number = colon == std::string::npos ? text : text.substr(colon + 1);
    competition.reset();
    // The assignment inside the test is intended: the parsed competition is stored and checked at
    // once, and an unknown name before the colon ends the parse. It is reached only when there is
    // a colon.
    if (colon != std::string::npos && !(competition = veka::ParseEnum<veka::MissionType>(text.substr(0, colon))))
        return false;
    // Parsing into an unsigned type refuses a minus sign, and a number above 32 bits comes back as
    // out of range, so neither "-1" nor "4294967296" wraps round to some other mission's id.
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), id);
    return !number.empty() && ec == std::errc() && end == number.data() + number.size();
}

/// The refusal of a `--mission` that is neither an id nor a competition and an id.
CLI::Validator MissionChoice() {
    return CLI::Validator(
        [](std::string& text) {
            std::optional<veka::MissionType> competition;
            uint32_t id = 0;
            // Runs the same parser main uses later on the stored text, so the two cannot disagree
            // on what is accepted. The results are dropped here; only the verdict matters.
            if (ParseMissionChoice(text, competition, id)) return std::string();
            return "expected a mission id or COMPETITION:ID (such as STEALTH:0), not \"" + text + "\"";
        },
        "[COMPETITION:]ID");
}

/// Seconds above 0, up to `most`; the refusal names the range.
CLI::Validator Seconds(double most) {
    return CLI::Validator(
        [most](std::string& text) {
            char* end = nullptr;
            const double value = std::strtod(text.c_str(), &end);
            // Comparing with both limits also turns away "nan", for which every comparison is
            // false, and "inf", which is above `most`. The end pointer must reach the end of the
            // text, so "10s" is refused while "0.5" and "1e3" pass.
            if (!text.empty() && end == text.c_str() + text.size() && value > 0.0 && value <= most) return std::string();
            return "expected seconds above 0 and up to " + std::to_string(int(most)) + ", not \"" + text + "\"";
        },
        "(0.." + std::to_string(int(most)) + "]");
}

/// What the run plays, checked before anything starts; empty when the options agree.
std::string CheckPlayOptions(const Options& o) {
    // Rules that span several options, which the validators on single options cannot see. The
    // first broken rule is the one reported. Code in main leans on them: a replay never comes with
    // `--autoplay` or `--mission`, and a named mission always comes with a scene, so new play
    // options need their own rule here.
    if (o.autoplay && !o.replay.empty()) return "--autoplay and --replay exclude each other";
    if (!o.record.empty() && !o.replay.empty()) return "--record and --replay exclude each other";
    if (o.soak && !o.autoplay) return "--soak needs --autoplay";
    if (o.soak && !o.record.empty()) return "--soak cannot be recorded: record one mission at a time";
    if (o.soak && !o.scene.empty()) return "--soak plays every built level: leave out --scene";
    if (!o.game.empty() && !o.autoplay) return "--game needs --autoplay";
    if (!o.game.empty() && (!o.scene.empty() || o.soak)) return "--game plays from the first scene: leave out --scene and --soak";
    if (!o.mission.empty() && o.scene.empty()) return "--mission needs --scene";
    if (!o.mission.empty() && !o.replay.empty()) return "--mission and --replay exclude each other: the replay names its mission";
    const auto& t = o.tournament;
    if ((t.character || t.mode) && !t.tournament && !o.autoplay) return "--character and --mode need --tournament or --autoplay";
    return "";
}

/// The first scene: `--scene` by name (a `Level` name, "practice", "sample" or "engine-sample"), else the
/// game's first scene.
int FirstSceneIndex(veka::SceneManager& scenes, const std::string& requested) {
    // Reads the scene manager and `SceneRegistry::Table()`, so it may be called only after
    // `Install` and `RegisterAll`. The sample names are tested before the registered ones and
    // therefore win over a scene of the same name.
    if (requested.empty()) return veka::SceneRegistry::kFirstSceneIndex;
    if (requested == "sample") return kDrawingSampleIndex;
    if (requested == "engine-sample") return kEngineSampleIndex;
    const int byName = scenes.BuildIndexOf(requested);
    if (byName >= 0) return byName;
    // A level name that is not itself a registered scene name is still accepted: the table maps
    // the level to its build index. A level without an entry gives a null pointer and falls
    // through to -1, which callers treat as "no such scene".
    if (auto level = veka::ParseEnum<veka::Level>(requested)) {
        if (auto* index = veka::SceneRegistry::Table().LevelMap.Find(*level)) return *index;
    }
    return -1;
}

/// The data folder, where the log opens; false when it belongs to someone else (the run is refused).
bool OpenDataFolder(const std::string& folder) {
    std::string why;
    // Three outcomes matter: a refused folder stops the run, a ready one gets the log file, and
    // any other state lets the run go on without opening a log there.
    const auto state = veka::AtomicFile::EnsurePrivateFolder(folder, &why);
    if (state == veka::AtomicFile::FolderState::Refused) {
        std::fprintf(stderr, "veka: data folder refused: %s\n", why.c_str());
        return false;
    }
    if (state == veka::AtomicFile::FolderState::Ready) veka::Log::OpenFile(folder + "/veka.log");
    return true;
}

/// The whole game `--autoplay` plays without `--scene`: `--game` (a tournament by default), `--mode` and
/// `--character`; a versus game's second human is the next shown ninja.
std::optional<veka::GameRoute::Choice> WholeGame(const Options& o, std::optional<veka::DifficultyMode> mode,
                                                 const veka::TournamentContent& content, std::string& problem) {
    using namespace veka;
    // On failure `problem` holds the message and nothing is returned; on success `problem` is left
    // untouched. Without `--game` the type stays at the default of `GameRoute::Choice`.
    GameRoute::Choice choice;
    if (!o.game.empty()) {
        const auto type = ParseEnum<GameType>(o.game);
        if (!type) {
            problem = "--game expects TOURNAMENT, VERSUS or TRAINING, not \"" + o.game + "\"";
            return std::nullopt;
        }
        choice.type = *type;
    }
    choice.mode = mode.value_or(DifficultyMode::NINJA);
    std::vector<uint32_t> shown;
    for (const Character& c : content.characters)
        if (!c.isHidden) shown.push_back(c.id);
    // At least two shown ninjas are required before `shown.front()` is read, and so that the
    // partner can be someone other than the chosen character.
    if (shown.size() < 2) {
        problem = "the content shows fewer than two ninjas";
        return std::nullopt;
    }
    // Without `--character` the first shown ninja is searched for and so is always found. The
    // not-found branch is therefore reached only when the option was given, which is why it may
    // dereference it.
    const auto at = std::find(shown.begin(), shown.end(), o.tournament.character.value_or(shown.front()));
    if (at == shown.end()) {
        problem = "--character: no shown ninja has the id " + std::to_string(*o.tournament.character);
        return std::nullopt;
    }
    choice.character = *at;
    // The next shown ninja, wrapping at the end: with shown ids 1, 2 and 5, character 2 is paired
    // with 5, and character 5 with 1.
    choice.partner = std::next(at) == shown.end() ? shown.front() : *std::next(at);
    return choice;
}

#ifdef __EMSCRIPTEN__
/// The page reads the run's report from its console, one line: "veka report: " and the JSON.
void PrintReportToPage(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    try {
        // Parsing and dumping again without indentation folds the report onto one line, whatever
        // its layout in the file. A missing or empty file reads as empty text, which fails to
        // parse and takes the "unreadable" branch.
        std::printf("veka report: %s\n", nlohmann::json::parse(text.str()).dump().c_str());
    } catch (const nlohmann::json::exception&) {
        std::printf("veka report: unreadable %s\n", file.c_str());
    }
    std::fflush(stdout);
}
#endif

}  // namespace

int main(int argc, char** argv) {
    using namespace veka;
    LevelTable::Install();
    CLI::App app{"Veka: a tournament of ninja throwing trials"};
    app.set_version_flag("--version", std::string("veka ") + build::kVersion);
    Options opt;
    app.add_flag("--headless", opt.headless, "Run without a window");
    app.add_option("--seconds", opt.seconds, "Run this many seconds (of 1/60 s frames headless), then quit")
        ->check(Seconds(86400));
    app.add_option("--frames", opt.frames, "Run this many frames, then quit (the first of --frames and --seconds)")
        ->check(WholeNumber(1, 100000000));
    app.add_option("--fps", opt.window.fps,
                   "Frames per second at most in a window (default: the display's refresh rate)")
        ->check(WholeNumber(1, 1000));
    app.add_flag("--verbose", opt.verbose, "Show every log line on the terminal (by default only in the log file)");
    // The option object is kept because its count later tells whether a seed was given; the value
    // alone could not, since 0 is its default.
    auto* seed = app.add_option("--seed", opt.seed, "Seed of the shared random generator");
    app.add_option("--data-dir", opt.dataDir, "Folder for the save, preferences and log");
    app.add_option("--lang", opt.lang, "Language code (en, fr)");
    app.add_option("--scene", opt.scene, "First scene: a level name (MAIN, OTAGE…), practice, sample or engine-sample");
    app.add_flag("--skip-intro", opt.skipIntro, "Start at the main menu, without the introduction video");
    app.add_flag("--windowed", opt.windowed, "Open a window (the default when a display exists)");
    app.add_flag("--fullscreen", opt.window.fullscreen, "Start fullscreen (F11 or Alt+Enter toggles)");
    app.add_option("--size", opt.size, "Window size, WxH (1280x720 by default)");
    app.add_option("--screenshot", opt.window.screenshot,
                   "Write a PNG of the last frame (after --frames or --seconds; by default the first), then quit");

    app.add_flag("--practice-controls", opt.practiceControls,
                 "Maintainers: the practice room shows buttons that score without throwing");
    app.add_flag("--watch-data", opt.watchData,
                 "Maintainers: build the active scene again when a file under data/ changes");

    app.add_option("--cloud-dir", opt.cloudDir,
                   "Folder standing for the platform's cloud saved-game store (setting \"CloudSaveFolder\")");
    app.add_option("--cloud-user", opt.cloudUser, "User id of that cloud store (setting \"CloudUserId\")");

    auto& t = opt.tournament;
    auto* tournament = app.add_flag("--tournament", t.tournament, "Maintainers: start a tournament headless and print JSON");
    // The tournament's options mean nothing without it: refused rather than ignored.
    app.add_option("--character", t.character, "The human's character id (with --tournament or --autoplay)");
    app.add_option("--versus", t.versus, "Maintainers: a second human's character id (versus game)")->needs(tournament);
    app.add_option("--mode", t.mode, "APPRENTI, NINJA or ELITE (with --tournament or --autoplay)");
    app.add_option("--play-mission", t.playMissions,
                   "Maintainers: record TYPE:ID:SCORE as a finished mission (SCORE from 0 to the mission's maxScore)")
        ->needs(tournament);
    app.add_flag("--print-standings", t.printStandings, "Maintainers: print the standings as JSON")->needs(tournament);
    app.add_flag("--print-content", t.printContent, "Maintainers: print the authored competitions as JSON");

    app.add_option("--record", opt.record, "Record the run's input and frame times into FILE for --replay");
    app.add_option("--replay", opt.replay, "Play a recorded run again, then quit");
    app.add_option("--report", opt.report, "Write what the run did (ending, score, hits, time, memory) as JSON");
    app.add_flag("--autoplay", opt.autoplay, "Let the autoplayer play (with --scene: that mission)");
    app.add_option("--skill", opt.skill, "Autoplayer skill, from 0 (plays badly) to 1 (plays well)")->check(CLI::Range(0.f, 1.f));
    app.add_option("--frame-time", opt.frameTime, "Seconds of one autoplayed frame (1/60 by default)")
        ->check(CLI::Range(0.001f, 0.25f));
    app.add_option("--soak", opt.soak, "Autoplay N missions in a row over every built level and mode (0: one of each)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--mission", opt.mission,
                   "With --scene LEVEL: which of the level's missions, by id or by competition and id (STEALTH:0)")
        ->check(MissionChoice());
    app.add_option("--game", opt.game, "Autoplay a whole game: TOURNAMENT, VERSUS or TRAINING");
    app.add_option("--game-speed", opt.gameSpeed, "Missions at 100, 80 or 60 % of full speed (this run)")
        ->check(CLI::IsMember({100, 80, 60}));
    app.add_option("--assisted-aim", opt.assistedAim, "Throws bend towards a target within 0, 10 or 20 degrees (this run)")
        ->check(CLI::IsMember({0, 10, 20}));
    app.add_flag("--tap-to-throw", opt.tapToThrow, "A tap on a target throws at it (this run)");
    app.add_flag("--hold-free-bow", opt.holdFreeBow, "A press starts the bow's draw, the next one shoots (this run)");
    app.add_flag("--easy-slash", opt.easySlash, "Sword strokes cut at any speed with a wider edge (this run)");
    app.add_flag("--reduced-motion", opt.reducedMotion, "No ghost trails, fades at once, weaker shakes (this run)");
    // The transformer replaces the name by its number before the conversion to int, ignoring case:
    // "Red-Green" is stored as 1. Text that matches no entry is a parse error. The text sizes
    // below go the same way.
    const std::map<std::string, int> visions{{"off", 0}, {"red-green", 1}, {"blue-yellow", 2}};
    app.add_option("--colour-vision", opt.colourVision, "Signal colours for off, red-green or blue-yellow (this run)")
        ->transform(CLI::CheckedTransformer(visions, CLI::ignore_case));
    const std::map<std::string, int> sizes{{"small", 0}, {"normal", 1}, {"large", 2}};
    app.add_option("--text-size", opt.textSize, "Text size small, normal or large (this run)")
        ->transform(CLI::CheckedTransformer(sizes, CLI::ignore_case));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports help and version requests by throwing too, with exit code 0, and
        // `app.exit` prints their text. Real mistakes end with code 2, the code main also uses for
        // options that do not fit together; 1 is used for runs that cannot start or finish.
        if (e.get_exit_code() == 0) return app.exit(e);  // --help, --version
        std::fprintf(stderr, "%s\n", e.what());  // one line naming the option and what it accepts
        return 2;
    }
    Log::SetVerbose(opt.verbose);
    if (const std::string problem = CheckPlayOptions(opt); !problem.empty()) {
        std::fprintf(stderr, "veka: %s\n", problem.c_str());
        return 2;
    }
    std::optional<DifficultyMode> mode;
    // With `--tournament` the mode text is left for `RunTournamentCli` to read. Otherwise it is
    // parsed here, early, so that a misspelt mode stops the run before the data folder is touched.
    if (t.mode && !t.tournament && !(mode = ParseEnum<DifficultyMode>(*t.mode))) {
        std::fprintf(stderr, "veka: --mode expects APPRENTI, NINJA or ELITE, not \"%s\"\n", t.mode->c_str());
        return 2;
    }
    // A replay is checked whole before anything is written: a refused one leaves no trace.
    std::optional<ReplayFile> replay;
    std::optional<ReplayLaunch> launch;
    // Prints the reason and returns 1, so a caller can write `return refuseReplay(...)` and leave
    // main in one statement.
    auto refuseReplay = [&opt](const std::string& why) {
        std::fprintf(stderr, "veka: replay %s refused: %s\n", opt.replay.c_str(), why.c_str());
        return 1;
    };
    if (!opt.replay.empty()) {
        ReplayError why;
        replay = ReplayFile::Load(opt.replay, why);
        if (!replay) return refuseReplay(why.Describe());
        std::string problem;
        // From here on `launch` is set exactly when `replay` is, since a header that cannot be
        // read ends the run. Later code tests one and dereferences the other on that ground.
        launch = ReplayLaunch::Read(replay->header(), problem);
        if (!launch) return refuseReplay(problem);
    }
    if (std::string problem; !opt.size.empty() && !CommandLine::ParseSize(opt.size, opt.window.width, opt.window.height, problem)) {
        std::fprintf(stderr, "veka: %s\n", problem.c_str());
        return 2;
    }
    if (replay) {
        // The recorded screen drives the replayed game (input positions, cameras, layouts are in its pixels),
        // so the window opens at that size.
        const int w = replay->header().screenWidth, h = replay->header().screenHeight;
        if (!opt.size.empty() && (w != opt.window.width || h != opt.window.height))
            std::fprintf(stderr, "veka: the replay was recorded on a %dx%d screen; the window opens at that size, not %s\n",
                         w, h, opt.size.c_str());
        opt.window.width = w;
        opt.window.height = h;
        if (opt.window.fullscreen) std::fprintf(stderr, "veka: a replay plays in a window of its recorded size, not fullscreen\n");
        opt.window.fullscreen = false;
    }
    // A screenshot without a limit would otherwise have no last frame to write, so the run is cut
    // to one frame.
    if (!opt.window.screenshot.empty() && opt.frames <= 0 && opt.seconds <= 0) opt.frames = 1;

    AtomicFile::IgnoreFileSizeSignal();
    if (!opt.dataDir.empty()) StoragePaths::SetDataDirOverride(opt.dataDir);
    // Taken before a replay redirects `StoragePaths` to its own folder: the replay's log is opened
    // through this copy, which still names the player's folder.
    const std::string dataFolder = StoragePaths::DataDir();
    // Looked up before the run writes anything, because saving the preferences at the end would
    // change the answer. It becomes the session's "state" setting, from which a later replay can
    // tell that the recording did not begin from an empty state.
    const bool startsFromSavedState = std::filesystem::exists(SaveManager::SaveLoad::FilePath()) ||
                                      std::filesystem::exists(Preferences::FilePath());
    // One game per data folder: a second copy would overwrite the first one's save.
    DataFolderLock folderLock;
    // A replay plays from an empty state of its own; its log still goes to the data folder, once it is accepted.
    std::optional<FreshStateFolder> fresh;
    // A replay gets an empty private folder and takes no lock. Other runs open the data folder
    // first and lock it second, and only a busy lock stops them. Both the folder object and the
    // lock are locals of main, so they last for the whole run, past the last write in `finish`.
    if (replay) {
        fresh.emplace();
        if (fresh->path().empty()) return refuseReplay("no private folder can be made to play it in");
        StoragePaths::SetDataDirOverride(fresh->path());
    } else if (!OpenDataFolder(dataFolder)) {
        return 1;
    } else if (folderLock.Acquire(dataFolder) == DataFolderLock::Result::busy) {
        std::fprintf(stderr, "veka: another Veka is running on the data folder %s; close it first, or give this one "
                     "another folder with --data-dir\n", dataFolder.c_str());
        return 1;
    }
    // `std::random_device` gives 32 bits a call, so two draws are joined, the first shifted into
    // the upper half. The result is kept in `runSeed` because the session receives the same number
    // that seeds the generator here.
    const uint64_t runSeed = seed->count() > 0 ? opt.seed : (uint64_t(std::random_device{}()) << 32 | std::random_device{}());
    Random::Seed(runSeed);

    // Set in memory, not written: the player's stored choices stay as they were. A replay plays with the
    // aids it was recorded with (each value checked again where it is read).
    auto setting = [](const char* key, std::optional<int> value) {
        if (value) Preferences::SetInt(key, *value);
    };
    if (replay)
        for (const auto& [name, key] : kPlayAids) {
            // The names are those written into the session's settings further down, through the
            // same `kPlayAids` table. An aid whose text is empty or does not begin with a number
            // is skipped and keeps what the replay's empty state gives it.
            const std::string text = replay->header().Setting(name);
            int value = 0;
            if (!text.empty() && std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc())
                Preferences::SetInt(key, value);
        }
    setting(AccessibilitySettings::GameSpeedKey, opt.gameSpeed);
    setting(AccessibilitySettings::AssistedAimKey, opt.assistedAim);
    setting(AccessibilitySettings::ColourVisionKey, opt.colourVision);
    setting(AccessibilitySettings::TextSizeKey, opt.textSize);
    if (opt.tapToThrow) Preferences::SetInt(AccessibilitySettings::TapToThrowKey, 1);
    if (opt.holdFreeBow) Preferences::SetInt(AccessibilitySettings::HoldFreeBowKey, 1);
    if (opt.easySlash) Preferences::SetInt(AccessibilitySettings::EasySlashKey, 1);
    if (opt.reducedMotion) Preferences::SetInt(AccessibilitySettings::ReducedMotionKey, 1);

    // The order matters: translations must be loaded before a language can be chosen, and `--lang`
    // comes after the stored language so that it wins. An unknown code only logs a warning, and
    // the language applied just before stays in use.
    Localization::LoadLanguages();
    LanguageManager::ApplyStoredLanguage();
    if (!opt.lang.empty() && !Localization::SetCurrentLanguage(opt.lang)) {
        Log::Warning("no translations for language \"" + opt.lang + "\"; the game stays in \"" +
                     Localization::CurrentLanguage() + "\"");
    }

    Engine engine;
    // The director and session created below receive references to this engine and to the content.
    // Being declared later in main, they are destroyed first; moving `engine` or `content` below
    // them would leave those references dangling on the way out.
    InstallStandardSystems(engine);
    std::shared_ptr<const TournamentContent> content;
    try {
        content = std::make_shared<const TournamentContent>(TournamentContent::Load());
        auto table = std::make_shared<const SceneTable>(SceneTable::Load());
        // The content and table must be installed before `RegisterAll` runs, since the builders
        // read them. A `ContentError` from the loads, the layout check or the registration ends
        // the run here, before any scene exists.
        SceneRegistry::Install(content, table);
        SceneRegistry::RegisterAll(engine.scenes());
    } catch (const ContentError& e) {
        Log::Error(std::string("veka: cannot start: ") + e.what());
        return 1;
    }
    if (opt.watchData) SceneRegistry::WatchData(engine);
    RegisterEngineSample(engine.scenes(), kEngineSampleIndex);
    SampleScene::Register(engine.scenes(), kDrawingSampleIndex);
    // Done once all scenes and samples are registered, because it looks names up in the scene
    // manager, and before the plan and the session's settings copy the scene name.
    opt.scene = CommandLine::CanonicalScene(engine.scenes(), opt.scene);

    // The text-only commands leave here: they need the loaded content, but no services, scene or
    // session, and `finish` does not run for them.
    if (t.tournament || t.printContent) return RunTournamentCli(t, std::cout, std::cerr);

    // The process-wide services; they survive every scene load.
    if (opt.cloudDir.empty()) opt.cloudDir = Preferences::GetString("CloudSaveFolder");
    if (opt.cloudUser.empty()) opt.cloudUser = Preferences::GetString("CloudUserId", "local-player");
    // The command line comes first, then the stored preferences. When neither names a folder, no
    // cloud folder is selected here and the user id goes unused.
    if (!opt.cloudDir.empty()) GameServicesManager::UseCloudFolder(opt.cloudDir, opt.cloudUser);
    GameObject::Create("GameServicesManager")->AddComponent<GameServicesManager>();
    GameObject::Create("PopupManager")->AddComponent<PopupManager>();
    SaveManager::SaveLoad::Install();  // the tournament's saving points write the save file
    FirstScene::skipIntro = opt.skipIntro;
    PracticeControls::shown = opt.practiceControls;

    // A window needs a display whatever the options say. With one, it is the default, `--headless`
    // turns it off, and `--windowed` wins if both are given.
    const bool windowed = (opt.windowed || !opt.headless) && Application::DisplayAvailable();
    // A measured run: a mission played directly (by the autoplayer or a replay of one), recorded,
    // replayed or reported.
    std::optional<MissionPlan> plan;
    std::optional<GameRoute::Choice> game;
    // Three ways of playing part here. Autoplay without a scene plays a whole game; autoplay with
    // a scene, or a named mission, makes a plan; a soak makes neither and is handed to the session
    // as its count. An ordinary run matches no branch and leaves both empty.
    if (opt.autoplay && !opt.soak && opt.scene.empty()) {
        std::string problem;
        game = WholeGame(opt, mode, *content, problem);
        if (!game) {
            std::fprintf(stderr, "veka: %s\n", problem.c_str());
            return 2;
        }
    } else if ((opt.autoplay || !opt.mission.empty()) && !opt.soak) {
        // Autoplayed, or played by hand when a mission is named.
        plan = MissionPlan{opt.scene, std::nullopt, std::nullopt, mode.value_or(DifficultyMode::NINJA), t.character};
        if (!opt.mission.empty()) {
            uint32_t id = 0;
            // The result can be ignored because the `MissionChoice` check accepted this very text
            // during parsing, so `id` is set.
            ParseMissionChoice(opt.mission, plan->competition, id);
            plan->mission = id;
        }
    }
    // The options that fill `plan` and `game` above cannot be combined with `--replay`, so nothing
    // is lost by taking both from the recording's header.
    if (launch) {
        PracticeControls::shown = launch->practiceControls;
        plan = launch->plan;
        if (!plan) opt.scene = launch->scene;
        if (launch->kind == ReplayLaunch::Kind::Game) game = GameRoute::Choice{};  // its report lists the missions
        // A recorded scene or game is checked by name before the director and session are made, so
        // a bad header is answered as a refused replay. A mission's scene is left to
        // `MissionDirector::Complete`.
        if (launch->kind != ReplayLaunch::Kind::Mission && FirstSceneIndex(engine.scenes(), opt.scene) < 0)
            return refuseReplay("header setting \"scene\" names no scene");
    }
    std::unique_ptr<MissionDirector> director;
    std::unique_ptr<AutoplaySession> session;
    if (opt.autoplay || replay || plan || !opt.record.empty() || !opt.report.empty()) {
        // The callback lets the director put the process-wide controllers into the scene that
        // survives loads, which matters when a mission is started directly and no first scene is
        // loaded by main. Adding them again does no harm, as later copies remove themselves.
        director = std::make_unique<MissionDirector>(engine, *content, [&engine] {
            SceneRegistry::AddControllers(engine.scenes().DontDestroyOnLoadScene());
        });
        std::string problem;
        // Must come before `so.plan` copies the plan, so that the session and the recorded
        // settings get the plan as the director left it.
        if (plan && !director->Complete(*plan, problem)) {
            if (replay) return refuseReplay("its header asks for " + problem);
            std::fprintf(stderr, "veka: %s\n", problem.c_str());
            return 2;
        }
        if (replay) {
            // The replay's header and plan have now been accepted, so the player's folder may be
            // opened for the log. `dataFolder` still names it, although the storage paths point to
            // the replay's own folder.
            if (!OpenDataFolder(dataFolder)) return 1;
            if (launch->startedFromSavedState)
                Log::Warning("replay: recorded from a data folder holding a save or preferences; played from an empty one");
        }
        SessionOptions so;
        so.plan = plan;
        so.game = game;
        so.autoplay = opt.autoplay;
        so.skill = opt.skill;
        so.seed = runSeed;
        so.soak = opt.soak;
        so.reportPath = opt.report;
        so.recordPath = opt.record;
        so.frameTime = opt.frameTime;
#ifdef __EMSCRIPTEN__
        so.endWithMission = !opt.report.empty();
#endif
        // The session counts frames, so seconds are divided by the frame time and rounded up: 10 s
        // at 0.25 s a frame is 40 frames, and 1 s at 0.15 s is 6.67, so 7. Without a limit, a
        // headless run that is neither autoplayed nor a replay gets 10 s; the others get no limit
        // here.
        if (opt.frames > 0) so.maxFrames = opt.frames;
        else if (opt.seconds > 0) so.maxFrames = int64_t(std::ceil(opt.seconds / opt.frameTime - 1e-6));
        else if (!windowed && !opt.autoplay && !replay) so.maxFrames = int64_t(std::ceil(10.f / opt.frameTime - 1e-6));
        // These pairs describe the launch so that it can be repeated from a recording. An empty
        // value means "not chosen". Names are part of the recorded format: renaming one here
        // without changing its reader would make older recordings lose that setting.
        so.settings = {{"launch", plan ? "mission" : game ? "game" : "scene"},
                       {"scene", plan ? plan->scene : opt.scene},
                       {"mission", plan && plan->mission ? std::to_string(*plan->mission) : ""},
                       {"competition", plan && plan->competition ? std::string(EnumName(*plan->competition)) : ""},
                       {"mode", plan ? std::string(EnumName(plan->mode)) : ""},
                       {"character", plan && plan->character ? std::to_string(*plan->character) : ""},
                       {"autoplay", opt.autoplay ? "1" : "0"},
                       {"state", startsFromSavedState ? "saved" : "fresh"},
                       {"practiceControls", PracticeControls::shown.value() ? "1" : "0"},
                       {"skill", std::to_string(opt.skill)}};
        for (const auto& [name, key] : kPlayAids) so.settings.emplace_back(name, std::to_string(Preferences::GetInt(key, 0)));
        // `replay` is moved into the session, so code below this line must not read it; whether a
        // replay is playing has to be asked of the session.
        session = std::make_unique<AutoplaySession>(engine, *director, so, std::move(replay));
        if (!session->Begin(problem)) {
            std::fprintf(stderr, "veka: %s\n", problem.c_str());
            return 1;
        }
    }

    int first = -1;
    // With a plan or a soak main loads no scene itself and `first` stays -1. Otherwise the index
    // is tested before the load, so `LoadScene` is never called with -1.
    if (!plan && !opt.soak) {
        first = FirstSceneIndex(engine.scenes(), opt.scene);
        if (first < 0 || !engine.scenes().LoadScene(first)) {
            Log::Error("veka: no scene \"" + opt.scene + "\"; the scenes are " + CommandLine::SceneNames(engine.scenes()));
            return 2;
        }
    }

    opt.window.frames = opt.frames;
    opt.window.seconds = opt.seconds;
    if (!windowed && opt.frames <= 0 && opt.seconds <= 0) opt.window.seconds = 10.f;  // a headless run ends
    // What follows the run: the session's files, the headless summary, the preferences.
    auto finish = [&](int rc) {
        if (session) {
            std::string problem;
            if (!session->Finish(problem)) {
                std::fprintf(stderr, "veka: %s\n", problem.c_str());
                rc = 1;
            }
#ifdef __EMSCRIPTEN__
            if (!opt.report.empty()) PrintReportToPage(opt.report);
#endif
        }
        if (!windowed) {
            Scene* active = engine.scenes().GetActiveScene();
            // There may be no active scene, in which case the name is printed as empty. The string
            // joined for the sample's summary is a temporary that lives until `printf` has
            // returned, so its `c_str()` is valid for the call.
            std::printf("veka: headless run: %lld frames, %.2f s of game time, scene \"%s\"%s\n",
                        (long long)Time::frameCount, Time::time, active ? active->name().c_str() : "",
                        first == kEngineSampleIndex ? (", " + EngineSampleSummary()).c_str() : "");
        }
        Preferences::Save();
        return rc;
    };
    int rc = 0;
    // A screenshot needs the `Application` path even in a headless session, so only runs without
    // one take this loop. It calls no `Application` run function and therefore installs the
    // headless backends itself.
    if (session && !windowed && opt.window.screenshot.empty()) {
        // Headless measured runs: frames follow each other at once.
        Application::InstallHeadlessBackends(engine);
        while (!engine.quitRequested()) {
            // Set anew on each pass because `BeforeFrame` takes it by reference and may change it;
            // a changed value must not leak into the next frame. A false return ends the run
            // before that frame is played.
            float dt = opt.frameTime;
            if (!session->BeforeFrame(dt)) break;
            Input::BeginFrame();
            engine.Frame(dt);
        }
        // When `BeforeFrame` ended the loop nobody has asked the engine to quit yet, so it is done
        // here; both ways out of the loop then leave the engine in the same state.
        if (!engine.quitRequested()) engine.Quit();
    } else {
        if (session) {
            // When the session supplies the input, the window's own is shut out, so that a key or
            // click cannot disturb an autoplayed or replayed run.
            opt.window.acceptInput = !session->drivesInput();
            opt.window.beforeFrame = [&session](float& dt) { return session->BeforeFrame(dt); };
        }
        opt.window.afterRun = [&finish](int code) { finish(code); };
        rc = windowed ? Application::RunWindowed(engine, opt.window) : Application::RunHeadless(engine, opt.window);
    }
    return finish(rc);
}
