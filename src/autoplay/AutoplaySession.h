#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "autoplay/GameRoute.h"
#include "autoplay/MissionPlan.h"
#include "autoplay/PlayReport.h"
#include "platform/input/ReplayFormat.h"

namespace veka {

class Autoplayer;
class Engine;
class InputRecorder;
class InputReplayer;
class MissionDirector;
class MissionWatch;

/// What a run asks for on the command line.
struct SessionOptions {
    /// The mission to play directly; none: the program's first scene.
    std::optional<MissionPlan> plan;
    bool autoplay = false;
    float skill = 1.f;
    uint64_t seed = 0;
    /// A whole game to play through the menus from the program's first scene (with `autoplay`).
    std::optional<GameRoute::Choice> game;
    /// Missions to play in a row over every built level and mode (0: one of each); none: one run.
    std::optional<int> soak;
    std::string reportPath;
    std::string recordPath;
    /// Frame time of autoplayed runs.
    float frameTime = 1.f / 60.f;
    /// Frames to run at most (0: no limit).
    int64_t maxFrames = 0;
    /// A mission played by hand ends the run when it ends (in the browser, where the player cannot quit).
    bool endWithMission = false;
    /// Launch settings kept in a recording's header.
    std::vector<std::pair<std::string, std::string>> settings;
};

/// One run of the program under measurement: it seeds the game, starts the planned mission (or lets the
/// program start its first scene), plays it with the autoplayer or a replay, records it, watches the
/// missions, ends the run where it should, and writes the report.
class AutoplaySession {
public:
    /// Frames played after a mission's end before the run (or the soak's next mission) goes on.
    static constexpr int kFramesAfterEnd = 30;
    /// Frames a launched scene has to show a mission controller.
    static constexpr int kFramesToFindMission = 300;
    /// Game seconds a mission may last before it is given up.
    static constexpr float kMaxMissionSeconds = 20.f * 60.f;
    /// Game seconds a whole game may last before it is given up.
    static constexpr float kMaxGameSeconds = 6.f * 3600.f;

    AutoplaySession(Engine& engine, MissionDirector& director, SessionOptions options, std::optional<ReplayFile> replay);
    ~AutoplaySession();

    /// Seeds the shared random generator, installs what the run needs and starts the planned mission;
    /// false and `error` when it cannot.
    bool Begin(std::string& error);
    /// Before each frame: sets the frame's time (the replay's or the fixed one; else leaves the measured
    /// one) and says whether the run goes on.
    bool BeforeFrame(float& frameTime);
    /// The autoplayer or a replay gives the input: the window's own stays out.
    bool drivesInput() const { return options_.autoplay || replayer_ != nullptr; }
    /// Frames follow each other at once, whatever the clock says.
    bool fastForward() const { return drivesInput(); }
    /// Ends the run: the recording is closed and the report written. False and `error` on a failure (a
    /// file not written, a planned scene without a mission).
    bool Finish(std::string& error);

    /// Called after each mission of a soak or a whole game with its number, from 1.
    std::function<void(const PlayReport&, int)> onMission;
    const std::vector<PlayReport>& missions() const { return missions_; }
    /// The run's report (after `Finish`).
    const PlayReport& report() const { return report_; }
    int64_t framesRun() const { return frames_; }

private:
    bool Advance();
    bool AdvanceGame();
    bool NextMission(bool played);
    bool LaunchNext();
    PlayReport RunReport() const;
    nlohmann::ordered_json SoakJson() const;
    nlohmann::ordered_json MissionsJson() const;

    Engine& engine_;
    MissionDirector& director_;
    SessionOptions options_;
    std::optional<ReplayFile> replayFile_;
    InputReplayer* replayer_ = nullptr;
    InputRecorder* recorder_ = nullptr;
    MissionWatch* watch_ = nullptr;
    Autoplayer* autoplayer_ = nullptr;

    int64_t frames_ = 0;
    int64_t missionFrames_ = 0;
    int afterEnd_ = 0;
    double startGameTime_ = 0.0;
    std::chrono::steady_clock::time_point startWall_;
    int64_t rssStartKb_ = 0;
    std::string error_;
    PlayReport report_;

    // Soak.
    std::vector<PlayReport> missions_;
    std::vector<MissionPlan> round_;
    size_t nextPlan_ = 0;
    int roundNumber_ = 0;
    std::set<std::string> unbuilt_;
    MissionPlan current_;
};

}  // namespace veka
