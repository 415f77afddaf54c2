/*
 * Drives one measured run of the game from start to report. Begin must come first, since it seeds,
 * installs the watch and any player or recorder, and starts the mission; BeforeFrame then runs
 * ahead of each frame and decides whether there is another; Finish closes the recording and writes
 * the report. Within BeforeFrame, Advance follows planned and soak missions and AdvanceGame a
 * whole game. A soak goes from mission to mission through NextMission and LaunchNext, which share
 * the frame counters, the current round and the set of scenes that could not be played.
 */
#include "autoplay/AutoplaySession.h"

#include "autoplay/Autoplayer.h"
#include "autoplay/MissionDirector.h"
#include "autoplay/MissionWatch.h"
#include "autoplay/ProcessMemory.h"
#include "menus/PlaceholderGameplay.h"
#include "mission/GameplayManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputReplayer.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "tournament/GameManager.h"
#include "tournament/TournamentCli.h"

namespace veka {

AutoplaySession::AutoplaySession(Engine& engine, MissionDirector& director, SessionOptions options,
                                 std::optional<ReplayFile> replay)
    : engine_(engine), director_(director), options_(std::move(options)), replayFile_(std::move(replay)) {}

// The installed parts are held as plain pointers, and nothing is deleted through them here.
AutoplaySession::~AutoplaySession() = default;

bool AutoplaySession::Begin(std::string& error) {
    startWall_ = std::chrono::steady_clock::now();
    rssStartKb_ = ProcessMemory::ResidentKb();
    // A replay has to run on the seed it was recorded with, so the header's seed replaces the
    // requested one before anything uses it. A recording made during the replay then carries that
    // seed too.
    if (replayFile_) options_.seed = replayFile_->header().seed;
    Random::Seed(options_.seed);
    if (replayFile_) {
        replayer_ = &InputReplayer::Install(engine_, std::move(*replayFile_));
        // The contents have been moved out, so the optional is emptied; from here on replayer_
        // tells whether this is a replay.
        replayFile_.reset();
    }
    // The simulator starts from clean input: before the recorder starts listening to it.
    if (options_.autoplay) autoplayer_ = &Autoplayer::Install(engine_, options_.skill, options_.seed, options_.frameTime);
    watch_ = &MissionWatch::Install(engine_);
    if (options_.plan) {
        watch_->defaultMode = std::string(EnumName(options_.plan->mode));
        watch_->defaultCharacter = options_.plan->character;
    }
    if (!options_.recordPath.empty()) {
        ReplayHeader header;
        header.seed = options_.seed;
        header.frameTime = options_.frameTime;
        header.settings = options_.settings;
        recorder_ = InputRecorder::Install(engine_, options_.recordPath, header, error);
        if (!recorder_) return false;
    }
    startGameTime_ = Time::time;
    if (options_.game) {
        // Played by the autoplayer, or replayed from its recording: either way every mission is reported.
        if (autoplayer_) autoplayer_->FollowRoute(std::make_unique<GameRoute>(*options_.game));
        // The callback captures this, so the session must outlive any call the watch makes to it.
        watch_->onMissionEnd = [this](const PlayReport& r) {
            missions_.push_back(r);
            if (onMission) onMission(missions_.back(), int(missions_.size()));
        };
        // Nothing is launched for a whole game: it starts from the program's own first scene. A
        // game also takes precedence over a soak or a plan.
        return true;
    }
    if (options_.soak) {
        if (LaunchNext()) return true;
        error = error_;
        return false;
    }
    if (options_.plan) {
        current_ = *options_.plan;
        if (!director_.Launch(current_, error)) return false;
    }
    return true;
}

// The checks run in order, and the first that says stop keeps the frame from being counted. With
// maxFrames at 100, calls 1 to 100 pass and call 101 returns false.
bool AutoplaySession::BeforeFrame(float& frameTime) {
    if (replayer_) {
        if (!replayer_->BeforeFrame(frameTime)) return false;
    } else if (options_.autoplay) {
        frameTime = options_.frameTime;
    }
    if (options_.maxFrames > 0 && frames_ >= options_.maxFrames) return false;
    // A replay ends where its recording ended; an autoplayed mission where the mission does.
    if (!replayer_ && options_.autoplay && (options_.plan || options_.soak) && !Advance()) return false;
    if (!replayer_ && options_.autoplay && options_.game && !AdvanceGame()) return false;
    // The count comes last in the condition, so it grows only on frames after the end: 30 more are
    // let through and the 31st stops the run.
    if (options_.endWithMission && !options_.autoplay && watch_->missionEnded() && ++afterEnd_ > kFramesAfterEnd)
        return false;
    ++frames_;
    return true;
}

bool AutoplaySession::Advance() {
    ++missionFrames_;
    if (watch_->missionEnded()) {
        if (++afterEnd_ <= kFramesAfterEnd) return true;
        return NextMission(true);
    }
    // A trial still being built stands in with a placeholder controller: nothing to play there.
    const bool placeholder = dynamic_cast<PlaceholderGameplay*>(GameplayManager::Current()) != nullptr;
    // Both signs may show while a scene is still loading, so they count only after 300 frames, 5
    // seconds at 1/60 s each.
    if ((placeholder || !watch_->watching()) && missionFrames_ > kFramesToFindMission) {
        unbuilt_.insert(current_.scene);
        if (!options_.soak) {
            error_ = "the " + current_.scene + " scene holds no mission to play yet";
            return false;
        }
        Log::Warning("soak: the " + current_.scene + " scene holds no mission yet; skipped");
        return NextMission(false);
    }
    // Time is counted in fixed steps, not by the clock: 1200 s at 1/60 s is about 72,000 frames,
    // however fast they run.
    if (float(missionFrames_) * options_.frameTime > kMaxMissionSeconds) {
        Log::Warning("autoplay: " + current_.scene + " did not end within " +
                     std::to_string(int(kMaxMissionSeconds)) + " s; given up");
        return NextMission(true);
    }
    return true;
}

// A finished route ends the run without an error; running out of time sets error_, which makes
// Finish fail.
bool AutoplaySession::AdvanceGame() {
    const GameRoute* route = autoplayer_ ? autoplayer_->route() : nullptr;
    if (!route || route->finished()) return false;
    if (Time::unscaledTime - startGameTime_ > double(kMaxGameSeconds)) {
        error_ = "the autoplayed game did not reach the main menu again within " + std::to_string(int(kMaxGameSeconds)) +
                 " s (" + std::to_string(missions_.size()) + " missions played)";
        return false;
    }
    return true;
}

// False ends the run, as it does at once outside a soak. A skipped scene comes with played false,
// so it adds no report and does not count towards the number of missions asked for.
bool AutoplaySession::NextMission(bool played) {
    if (!options_.soak) return false;
    if (played) {
        PlayReport r = watch_->report();
        if (r.ending == "none") {
            // Given up: what it had so far.
            r.frames = missionFrames_;
            r.gameSeconds = double(missionFrames_) * options_.frameTime;
            r.peakRssKb = ProcessMemory::PeakResidentKb();
        }
        missions_.push_back(std::move(r));
        if (onMission) onMission(missions_.back(), int(missions_.size()));
        if (*options_.soak > 0 && int(missions_.size()) >= *options_.soak) return false;
    }
    return LaunchNext();
}

bool AutoplaySession::LaunchNext() {
    while (true) {
        // True on the first call as well, when the round is empty; roundNumber_ then stays 0 for
        // the first round.
        if (nextPlan_ >= round_.size()) {
            // One of each: the first round is the whole soak.
            if (!round_.empty() && *options_.soak == 0) return false;
            if (!round_.empty()) ++roundNumber_;
            round_ = director_.SoakRound(roundNumber_);
            std::erase_if(round_, [this](const MissionPlan& p) { return unbuilt_.count(p.scene) > 0; });
            nextPlan_ = 0;
            if (round_.empty()) {
                error_ = "soak: no built level to play";
                return false;
            }
        }
        current_ = round_[nextPlan_++];
        // A scene can fail after the round was filtered, and its other plans may still be waiting
        // in the same round.
        if (unbuilt_.count(current_.scene)) continue;
        watch_->Forget();
        watch_->defaultMode = std::string(EnumName(current_.mode));
        watch_->defaultCharacter = current_.character;
        missionFrames_ = 0;
        // Left at 31 from the mission before, this would cut off the next one on the first frame
        // after its end, without the 30 extra frames.
        afterEnd_ = 0;
        std::string why;
        if (director_.Launch(current_, why)) return true;
        Log::Warning("soak: " + current_.scene + ": " + why + "; skipped");
        // This also makes the loop end: each failure removes a scene from later rounds, until one
        // launches or the round comes out empty.
        unbuilt_.insert(current_.scene);
    }
}

// Also works when Begin failed before the watch was installed: it then starts from a blank report.
PlayReport AutoplaySession::RunReport() const {
    PlayReport r = watch_ ? watch_->report() : PlayReport();
    if (r.ending == "none") {
        if (GameplayManager* g = GameplayManager::Current()) {
            // Not ended: the score as it stands.
            r.score = g->GetTotalScore();
            r.components.clear();
            for (const auto& entry : g->scores()) r.components.emplace_back(std::string(EnumName(entry.key)), entry.value);
        } else {
            if (options_.plan) {
                r.level = options_.plan->scene;
                r.mode = std::string(EnumName(options_.plan->mode));
                r.character = options_.plan->character;
                r.missionId = options_.plan->mission;
                if (options_.plan->competition) r.competition = std::string(EnumName(*options_.plan->competition));
            }
        }
    }
    // From here the figures cover the whole run, replacing those of the last mission watched.
    r.frames = frames_;
    r.gameSeconds = Time::time - startGameTime_;
    r.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - startWall_).count();
    r.peakRssKb = ProcessMemory::PeakResidentKb();
    Scene* active = engine_.scenes().GetActiveScene();
    r.scene = active ? active->name() : "";
    return r;
}

nlohmann::ordered_json AutoplaySession::MissionsJson() const {
    auto list = nlohmann::ordered_json::array();
    for (const PlayReport& m : missions_) list.push_back(m.ToJson());
    return list;
}

nlohmann::ordered_json AutoplaySession::SoakJson() const {
    nlohmann::ordered_json soak;
    soak["missions"] = missions_.size();
    soak["seed"] = options_.seed;
    soak["skill"] = options_.skill;
    soak["frames"] = frames_;
    soak["gameSeconds"] = Time::time - startGameTime_;
    // Taken from report_, so Finish has to fill that in before calling this.
    soak["wallMs"] = report_.wallMs;
    soak["rssStartKb"] = rssStartKb_;
    soak["rssEndKb"] = ProcessMemory::ResidentKb();
    soak["peakRssKb"] = ProcessMemory::PeakResidentKb();
    auto skipped = nlohmann::ordered_json::array();
    // The set keeps each scene once, in alphabetical order, however many of its plans were
    // dropped.
    for (const std::string& s : unbuilt_) skipped.push_back(s);
    soak["skipped"] = skipped;
    nlohmann::ordered_json j;
    j["soak"] = soak;
    j["missions"] = MissionsJson();
    return j;
}

// A failure does not stop the later steps, so a run that went wrong still gets its report. When
// several things fail, error holds the last.
bool AutoplaySession::Finish(std::string& error) {
    bool ok = error_.empty();
    if (!ok) error = error_;
    if (recorder_) {
        std::string why;
        if (!recorder_->Finish(&why)) {
            ok = false;
            error = why;
        }
    }
    report_ = RunReport();
    if (!options_.reportPath.empty()) {
        std::string why;
        auto json = options_.soak ? SoakJson() : report_.ToJson();
        if (options_.game) {
            json["missions"] = MissionsJson();
            json["standings"] = GameManager::Instance() ? StandingsJson(*GameManager::Instance()) : nlohmann::ordered_json::array();
        }
        if (!PlayReport::Write(options_.reportPath, json, why)) {
            ok = false;
            error = why;
        }
    }
    return ok;
}

}  // namespace veka
