/*
 * Drives one mission from scene start to graded ending. Start goes straight to PlayGame, or
 * freezes the world behind a tutorial card until PlayGame is called, and PlayGameInit then fills
 * `_scores` and restarts the clock. Hits queued by ReportHit wait for DispatchHits, which lets the
 * target react and then counts the hit, with penalties gathering in `_scoreMiss`. EndGame freezes
 * time again, settles the scores from the clock and penalties, grades them and hands the result to
 * the panel and sheet. The global Time::timeScale is shared by tutorial, pause and ending, so its
 * earlier value is saved before it is zeroed.
 */
#include "mission/GameplayManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "mission/Chronometer.h"
#include "common/AccessibilitySettings.h"
#include "mission/Commentary.h"
#include "mission/PauseKey.h"
#include "mission/Ending.h"
#include "mission/HitBehaviour.h"
#include "mission/MissionContext.h"
#include "tournament/Player.h"
#include "mission/LuckyCardHidden.h"
#include "mission/MissionServices.h"
#include "mission/PausePanel.h"
#include "mission/Tutorial.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/services/Localization.h"
#include "platform/services/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "scenes/LevelManager.h"
#include "scenes/NavigationManager.h"
#include "services/AudioManager.h"
#include "services/SoundEffects.h"
#include "mission/AbstractWeakness.h"

namespace veka {

namespace {
constexpr float kGravity = -9.8f;
constexpr float kInterfaceFade = 1.f;
constexpr float kAmbianceFade = 1.f;

// A BAD grade still gets the neutral sound; TIMEOUT and VERYBAD fall through to the default, the
// failure sound.
const char* EndSound(ResultatType grade) {
    switch (grade) {
        case ResultatType::BAD:
        case ResultatType::NORMAL: return "interface/resultats mission/RESULTAT-NEUTRE";
        case ResultatType::GOOD:
        case ResultatType::VERYGOOD: return "interface/resultats mission/RESULTAT-REUSSI";
        default: return "interface/resultats mission/RESULTAT-ECHEC";
    }
}

// Gives null both for an unset popup and for a component that doesn't implement PausePanel, so
// callers must test the result.
PausePanel* Panel(const Ref<Component>& popup) { return dynamic_cast<PausePanel*>(popup.Get()); }
}  // namespace

namespace {
// More hits than this in one frame only cost an allocation.
constexpr size_t kHitsPerFrame = 64;
}  // namespace

void GameplayManager::Awake() {
    current_ = Ref<GameplayManager>(this);
    // Both vectors get the same room because DispatchHits swaps them, and each takes its turn as
    // the queue.
    pendingHits_.reserve(kHitsPerFrame);
    dispatching_.reserve(kHitsPerFrame);
    gameObject()->AddComponent<PauseKey>()->gameplay = Ref<GameplayManager>(this);
    // The clock and everything that moves run at the player's pace; the score counts game seconds.
    Time::paceScale = float(AccessibilitySettings::gameSpeed()) / 100.f;
}

void GameplayManager::OnDestroy() {
    // Another controller may already have registered itself by the time this one is destroyed, so
    // only its own registration is cleared, and the pace goes back to 1 only when no controller is
    // left.
    if (current_.value().Get() == this) current_.value().Reset();
    if (!current_.value()) Time::paceScale = 1.f;
}

void GameplayManager::LuckyCardBonus(int32_t value) {
    luckyCardBonusValue = value;
    if (luckyCardBonus) luckyCardBonus->SetBonusLucyCard(value);
}

void GameplayManager::SetChronometerTime(float seconds) {
    if (chronometer) chronometer->Time(seconds);
}

std::optional<Mission> GameplayManager::CurrentMission() const {
    if (auto mission = MissionContext::CurrentMission()) return mission;
    return practiceMission;
}

bool GameplayManager::IsWeaknessMission() const {
    return MissionContext::Weak();
}

void GameplayManager::Start() {
    // `_speedPhysics` scales the fall: 2 gives -19.6 on the Y axis.
    Physics::SetGravity(Vector3(0.f, kGravity, 0.f) * _speedPhysics);
    if (gameInterface) gameInterface->SetAlpha(0.f);
    // Init runs even when a tutorial card follows; Run waits for PlayGameInit, when play really
    // begins.
    if (weakness && IsWeaknessMission()) weakness->Init();
    if (luckyCardBonus) {
        if (MissionContext::Training()) luckyCardBonus->gameObject()->SetActive(false);
        else luckyCardBonus->SetBonusLucyCard(luckyCardBonusValue);
    }
    if (_startTutorial) {
        const auto mission = CurrentMission();
        const auto player = MissionContext::CurrentPlayer();
        // Without a mission or a player nothing can prove the tutorial was seen, so it is shown.
        const bool seen = mission && player && player->isTutorialView(mission->type, mission->id);
        if (!seen) {
            _startTutorial->descriptionTutorial = _textTutorial;
            _startTutorial->Play();
            // The mission has not begun: the world waits behind the card, so an untouched card is a still screen.
            _timescaleBeforeTutorial = Time::timeScale;
            // The scale must be saved before this line; PlayGame puts it back and makes the call
            // to PlayGameInit that this early return skips.
            Time::timeScale = 0.f;
            _worldWaitsForTutorial = true;
            return;
        }
    }
    PlayGame();
}

void GameplayManager::PlayGame() {
    if (_startTutorial) {
        // Play begun by any road closes a start tutorial still shown, so that Back reaches the pause.
        if (_startTutorial->gameObject()->activeSelf()) _startTutorial->Hide();
        if (_startTutorial->tutorialGamePlay) _startTutorial->tutorialGamePlay->gameObject()->SetActive(false);
        if (_startTutorial->tutorialGamePlay3D) _startTutorial->tutorialGamePlay3D->gameObject()->SetActive(false);
    }
    // The flag limits the restore to a start that really froze the world; otherwise the default of
    // 1 would overwrite a time scale set elsewhere.
    if (_worldWaitsForTutorial) {
        _worldWaitsForTutorial = false;
        Time::timeScale = _timescaleBeforeTutorial;
    }
    NavigationManager::SetDefaultNavigation(this);
    // Set before PlayGameInit so that overrides of it already see a started game; until then
    // OpenPausePanel refuses to open.
    _gameStarted = true;
    PlayGameInit();
}

void GameplayManager::PlayGameInit() {
    if (gameInterface) {
        // Fading in shows the group's object first, as an interface authored hidden must appear.
        gameInterface->gameObject()->SetActive(true);
        if (isActiveAndAlive()) StartRoutine(FadeInInterface(kInterfaceFade));
    }
    InitScore();
    if (chronometer) chronometer->Restart();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAmbiance(kAmbianceFade);
    if (weakness && IsWeaknessMission()) weakness->Run();
}

// Real time, so that the interface still appears when play begins paused.
Routine GameplayManager::FadeInInterface(float seconds) {
    const double start = Time::unscaledTime;
    // The reference is tested again after each frame, since the interface can go away while the
    // routine is suspended.
    while (gameInterface) {
        const float t = std::clamp(float(Time::unscaledTime - start) / seconds, 0.f, 1.f);
        // Smoothstep easing: a quarter of the way through, alpha is about 0.16, at half it is 0.5,
        // and it slows again towards 1.
        gameInterface->SetAlpha(t * t * (3.f - 2.f * t));
        if (t >= 1.f) break;
        co_await NextFrame();
    }
}

// Each awarded component starts at half the maximum and only loses points from there in the
// default rules: with maxScore 100, speed and precision start at 50 each. A type listed twice gets
// one entry. Without a mission the map stays empty, so the score setters do nothing and the total
// is 0.
void GameplayManager::InitScore() {
    _scores = ScoreMap();
    const auto mission = CurrentMission();
    if (!mission) return;
    for (ScoreType type : mission->scoreType)
        if (!_scores.Contains(type)) _scores.Insert(type, mission->maxScore / 2);
}

// Hit and miss reports.

void GameplayManager::ShowRemark(const std::string& term, const Vector3& worldPosition, bool good) {
    // Only the horizontal screen position is kept; the remark's height is passed as 0. Callers
    // check `_commentary` first, as it is used here without a test.
    const Vector3 screen = MissionServices::WorldToScreen(worldPosition);
    _commentary->DisplayRemark(Localization::GetTranslation(term), Vector2(screen.x, 0.f), good);
}

// Raises the count itself only when it can't show a remark; otherwise the position overload raises
// it, so a hit is counted once on either path.
void GameplayManager::GoodHit(Transform* transform) {
    if (!_commentary || !transform) {
        onHitCounted.Invoke(HitClass::MAJOR);
        return;
    }
    GoodHit(transform->position());
}

void GameplayManager::GoodHit(const Vector3& position) {
    onHitCounted.Invoke(HitClass::MAJOR);
    if (!_commentary) return;
    ShowRemark("Resultat/VERYGOOD_commentary", position, true);
    Log::Trace("GoodHit");
}

// The remark is shown here, but the penalty and the count are left to the overload without
// arguments, so overriding that one reaches all three forms.
void GameplayManager::MinorMissed(Transform* transform) {
    if (_commentary && transform) ShowRemark("Resultat/GOOD_commentary", transform->position(), true);
    MinorMissed();
}

void GameplayManager::MinorMissed(const Vector3& position) {
    if (_commentary) ShowRemark("Resultat/GOOD_commentary", position, true);
    MinorMissed();
}

// The precision score is not touched during play; the penalty waits in `_scoreMiss` until
// CalculPrecisionScore subtracts it at the end.
void GameplayManager::MinorMissed() {
    _scoreMiss += scoringRules.scoreDecrementByMinorMiss;
    Log::Trace("MinorMissed");
    onHitCounted.Invoke(HitClass::MINOR);
}

void GameplayManager::Missed(Transform* transform) {
    if (_commentary && transform) ShowRemark("Resultat/BAD_commentary", transform->position(), false);
    Missed();
}

void GameplayManager::Missed(const Vector3& position) {
    if (_commentary) ShowRemark("Resultat/BAD_commentary", position, false);
    Missed();
}

void GameplayManager::Missed() {
    _scoreMiss += scoringRules.scoreDecrementByMiss;
    Log::Trace("Missed");
    onHitCounted.Invoke(HitClass::DEFAULT);
}

// Only queues the report: nothing reacts or is scored until DispatchHits runs.
void GameplayManager::ReportHit(const HitReport& report) { pendingHits_.push_back(report); }

void GameplayManager::DispatchHits() {
    if (pendingHits_.empty()) return;
    // After the swap, a hit reported by a reaction or listener lands in the other vector and waits
    // for the next dispatch, instead of growing the one being looped over. Clearing afterwards
    // keeps the capacity.
    dispatching_.swap(pendingHits_);
    for (const HitReport& report : dispatching_) Dispatch(report);
    dispatching_.clear();
}

// A missing or destroyed target loses only its own reaction; the hit is still scored and
// announced.
void GameplayManager::Dispatch(const HitReport& report) {
    // The target reacts first (it falls, adds time…), as the hit's own consequence, then the mission counts it.
    if (Component* target = report.target.Get(); target && !target->isDestroyed()) {
        GameObject* object = target->gameObject();
        // Walks by index and reads the size each time, because a reaction may add components to
        // the object and invalidate iterators.
        for (size_t i = 0; i < object->components().size(); ++i)
            if (auto* behaviour = dynamic_cast<HitBehaviour*>(object->components()[i].get());
                behaviour && !behaviour->isDestroyed() && behaviour->enabled())
                behaviour->OnHitReport(report, *this);
    }
    switch (report.hitClass) {
        case HitClass::MAJOR: GoodHit(report.point); break;
        case HitClass::MINOR: MinorMissed(report.point); break;
        case HitClass::DEFAULT: Missed(report.point); break;
    }
    // Raised last, so listeners see the penalty and count already applied.
    onHitReport.Invoke(report);
}

// Unlike the other misses, this one costs no points but ends the mission at once as a loss.
void GameplayManager::MajorMissed() {
    Log::Trace("MajorMissed");
    EndGame(EndingType::LOSE);
}

void GameplayManager::BonusTime(float seconds) {
    if (_commentary)
        _commentary->DisplayBonusTime(Localization::GetTranslation("Resultat/VERYGOOD_commentary"), seconds);
    if (chronometer) chronometer->AddTime(seconds);
}

// Score components.

int32_t GameplayManager::GetTotalScore() const {
    int32_t total = 0;
    for (const auto& entry : _scores) total += entry.value;
    return total;
}

// The deductions are made in place on `_scores`, so a second call would subtract them again; the
// `isEnding` guard in EndGame keeps it to one.
void GameplayManager::CalculScore() {
    CalculRapidityScore();
    CalculPrecisionScore();
    CalculStrengthScore();
}

// Find returns null for a component the mission doesn't award, so setting it is harmless and never
// adds an entry.
void GameplayManager::SetRapidityScore(int32_t score) {
    if (int32_t* v = _scores.Find(ScoreType::SPEED)) *v = score;
}

void GameplayManager::CalculRapidityScore() {
    int32_t* speed = _scores.Find(ScoreType::SPEED);
    if (!speed) return;
    // A mission that awards speed must have a clock; without one no time has passed.
    const float t = chronometer ? chronometer->RealCurrentTime() : 0.f;
    const float over = std::max(t - scoringRules.startDecrementScoreTime, 0.f);
    const float tick = scoringRules.tickDecrementScoreTime;
    // Parts of a tick count too, as rounding down comes after the multiplication. With a start at
    // 30 s, a tick of 2 s and 5 points per tick, 37 s gives 7 / 2 * 5 = 17.5, a loss of 17, so 50
    // becomes 33. A tick of 0 or less means no loss and avoids the division.
    const int32_t loss = tick > 0.f ? int32_t(std::floor(over / tick * scoringRules.tickDecrementScore)) : 0;
    *speed = std::max(*speed - loss, 0);
}

void GameplayManager::SetPrecisionScore(int32_t score) {
    if (int32_t* v = _scores.Find(ScoreType::PRECISION)) *v = score;
}

// The penalty sum is cut to a whole number first: 12.7 takes 12 points, so 50 becomes 38, and the
// result stops at 0.
void GameplayManager::CalculPrecisionScore() {
    int32_t* precision = _scores.Find(ScoreType::PRECISION);
    if (!precision) return;
    *precision = std::max(*precision - int32_t(_scoreMiss), 0);
}

void GameplayManager::SetStrengthScore(int32_t score) {
    if (int32_t* v = _scores.Find(ScoreType::STRENGTH)) *v = score;
}

// Takes nothing away: strength keeps its starting value unless SetStrengthScore or an override
// changes it.
void GameplayManager::CalculStrengthScore() {}

ResultatType GameplayManager::GetResultatType(int32_t score) const {
    const auto mission = CurrentMission();
    const int32_t max = mission ? mission->maxScore : 0;
    // A mission without a maximum cannot be graded above BAD.
    if (max <= 0) return ResultatType::BAD;
    // The limits are strict: of 100 points, 91 is VERYGOOD, 90 is GOOD, 75 is NORMAL and 50 is
    // BAD. VERYBAD and TIMEOUT never come from here; EndGame assigns them.
    const float r = float(score) / float(max);
    if (r > 0.9f) return ResultatType::VERYGOOD;
    if (r > 0.75f) return ResultatType::GOOD;
    if (r > 0.5f) return ResultatType::NORMAL;
    return ResultatType::BAD;
}

// Pause and navigation.

void GameplayManager::SetPause(bool value) { _setPause(value); }

void GameplayManager::_setPause(bool value) {
    if (value) {
        // Keeps the running scale so that resuming gives back the same pace, for instance 0.5
        // rather than 1.
        _timescaleOnPause = Time::timeScale;
        Time::timeScale = 0.f;
    } else {
        Time::timeScale = _timescaleOnPause;
    }
    char line[48];
    std::snprintf(line, sizeof line, "TimeScale %g", double(Time::timeScale));
    Log::Trace(line);
    _isPaused = value;
}

void GameplayManager::HoldPause() {
    // Only the first hold acts. If two announcements overlap, the first release merely lowers the
    // count to 1 and the second restores the earlier state, which stays paused if the mission was
    // paused before them.
    if (_pauseHolds++ > 0) return;
    _pausedBeforeHolds = _isPaused;
    // Pausing twice would make the mission remember a time scale of 0 to resume with.
    if (!_isPaused) SetPause(true);
}

void GameplayManager::ReleasePause() {
    // A release without a matching hold is ignored, so the count can't go negative.
    if (_pauseHolds == 0 || --_pauseHolds > 0) return;
    if (_isPaused != _pausedBeforeHolds) SetPause(_pausedBeforeHolds);
}

void GameplayManager::OpenPausePanel() {
    if (_isPaused || !_gameStarted || isEnding) return;
    if (PausePanel* panel = Panel(_pausePopup)) panel->PauseDisplay();
}

void GameplayManager::OnApplicationFocus(bool hasFocus) {
    // Only losing the focus acts; when it returns, the panel stays open until something else
    // closes it.
    if (!hasFocus) OpenPausePanel();
}

void GameplayManager::EnqueueNavigation() { NavigationManager::EnqueueNavigation(this); }

void GameplayManager::DequeueNavigation() { OpenPausePanel(); }

bool GameplayManager::InTournament() const {
    return MissionContext::InTournament();
}

void GameplayManager::RestartRoom() {
    // The time scale is global and is 0 after a pause or an ending, so the reloaded room could
    // otherwise begin frozen.
    Time::timeScale = 1.f;
    if (Scene* scene = gameObject()->scene()) Engine::Current().scenes().LoadScene(scene->buildIndex());
}

void GameplayManager::LeaveRoom() {
    LevelManager* loader = LevelManager::Instance();
    if (leaveLevel && loader) loader->RunLevel(*leaveLevel, LevelManager::LoadType::NORMAL, false);
    else RestartRoom();
}

void GameplayManager::ReplayGame() {
    if (!InTournament()) return RestartRoom();
    MissionContext::Replay();
}

void GameplayManager::GoToMission() {
    if (!InTournament()) return LeaveRoom();
    if (LevelManager* loader = LevelManager::Instance())
        loader->RunLevel(Level::MISSION, LevelManager::LoadType::NORMAL, false);
}

void GameplayManager::GoToCompetition() {
    if (!InTournament()) return LeaveRoom();
    if (LevelManager* loader = LevelManager::Instance())
        loader->RunLevel(Level::COMPETITION, LevelManager::LoadType::NORMAL, false);
}

// The end sequence.

void GameplayManager::EndGame(const std::string& name) {
    // Parsing may fail on a misspelt name; the mission then goes on and only a warning is logged.
    if (auto type = ParseEnum<EndingType>(name)) EndGame(*type);
    else Log::Warning("EndGame: unknown ending " + name);
}

void GameplayManager::EndGame(EndingType type) {
    if (isEnding) return;
    // Set before any other work, so the first ending wins: a timeout arriving after a win, or an
    // ending triggered by a listener below, returns at once.
    isEnding = true;
    _setPause(true);

    ResultatType grade = ResultatType::VERYBAD;
    switch (type) {
        // Precision earned so far still enters the recorded total, but the grade is TIMEOUT
        // whatever that total is.
        case EndingType::TIMEOUT:
            SetRapidityScore(0);
            CalculPrecisionScore();
            CalculStrengthScore();
            grade = ResultatType::TIMEOUT;
            break;
        case EndingType::LOSE:
            SetRapidityScore(0);
            SetPrecisionScore(0);
            SetStrengthScore(0);
            grade = ResultatType::VERYBAD;
            break;
        case EndingType::WIN:
            // Must come before the grade, which reads the total these deductions leave.
            CalculScore();
            grade = GetResultatType(GetTotalScore());
            break;
    }
    // Stored ahead of the panel calls and `onEnd`, so listeners can already read endingType() and
    // grade().
    _endingType = type;
    _grade = grade;

    const auto mission = CurrentMission();
    if (mission) {
        MissionContext::RecordScore(*mission, GetTotalScore());
        // Only NORMAL or better marks the tutorial as seen; BAD, VERYBAD and TIMEOUT skip it.
        if (grade == ResultatType::NORMAL || grade == ResultatType::GOOD || grade == ResultatType::VERYGOOD)
            MissionContext::MarkTutorialSeen(*mission);
    }

    // The listener is added before the panel is told to display, so the finish signal can't be
    // missed. When it fires it checks that the controller and the sheet still exist, and it reads
    // the scores at that moment.
    PausePanel* panel = Panel(_pausePopup);
    if (panel)
        panel->OnFinishDisplay().AddListener([self = Ref<GameplayManager>(this), grade] {
            if (self && self->_ending) self->_ending->PlayEnding(grade, self->_scores);
        });

    MissionContext::SettleLuckyCards(luckyCardBonusFound);

    if (panel) {
        if (MissionContext::TournamentGoesOn()) panel->EndDisplay(grade);
        else panel->EndGameDisplay();
    }

    if (weakness && IsWeaknessMission()) weakness->Stop();
    // Comes after scores, grade and cards are settled, so a listener finds the final result.
    onEnd.Invoke();

    if (AudioManager* audio = AudioManager::Instance()) {
        SoundEffects::PlayEffect(EndSound(grade), 1.f);
        audio->StopAmbiance(kAmbianceFade);
    }
}

}  // namespace veka
