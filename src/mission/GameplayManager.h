#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/ScoringRules.h"
#include "mission/HitReport.h"
#include "platform/core/PerEngine.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "scenes/INavigation.h"
#include "common/Mission.h"
#include "common/OrderedMap.h"
#include "common/TournamentTypes.h"

namespace veka {

class AbstractWeakness;
class CanvasGroup;
class Chronometer;
class Commentary;
class Ending;
class LuckyCardHidden;
class Transform;
class Tutorial;

/// Runs one mission: start tutorial, play, hit and miss reports, score components and grade, pause, and
/// the end sequence that hands the result to the tournament controller. Base of the level controllers.
class GameplayManager : public Component, public INavigation {
public:
    using ScoreMap = OrderedMap<ScoreType, int32_t>;

    /// The mission's targets, for the level rules.
    std::vector<Ref<Component>> targets;
    /// The in-mission interface: transparent until play begins.
    Ref<CanvasGroup> gameInterface;
    Ref<Tutorial> _startTutorial;
    /// Term suffix (under "Tutoriels/") of the start tutorial's text.
    std::string _textTutorial;
    /// The pause and end panel (a component implementing `PausePanel`).
    Ref<Component> _pausePopup;
    Ref<Ending> _ending;
    Ref<Commentary> _commentary;
    Ref<Chronometer> chronometer;
    ScoringRules scoringRules;
    float _scoreMiss = 0.f;
    Ref<AbstractWeakness> weakness;
    Ref<LuckyCardHidden> luckyCardBonus;
    int32_t luckyCardBonusValue = 1;
    /// Cards found during this mission (set by the hidden card).
    int32_t luckyCardBonusFound = 0;
    Event<> onEnd;
    /// Multiplier of the 3D gravity.
    float _speedPhysics = 1.f;
    bool isEnding = false;
    /// Used when the tournament controller has no current mission (the practice room).
    std::optional<Mission> practiceMission;
    /// Outside a tournament, where the end panel's mission and competition controls lead; none starts the
    /// room again.
    std::optional<Level> leaveLevel;

    /// The controller of the loaded mission scene, or none.
    static GameplayManager* Current() { return current_.value().Get(); }

    const std::vector<Ref<Component>>& Targets() const { return targets; }
    void Targets(std::vector<Ref<Component>> value) { targets = std::move(value); }
    int32_t LuckyCardBonus() const { return luckyCardBonusValue; }
    /// Also updates the hidden card's label.
    void LuckyCardBonus(int32_t value);
    bool IsPaused() const { return _isPaused; }
    bool gameStarted() const { return _gameStarted; }
    const ScoreMap& scores() const { return _scores; }

    // Set by the difficulty component before play.
    void SetScoringRules(const ScoringRules& rules) { scoringRules = rules; }
    void SetChronometerTime(float seconds);

    // Navigation entry: Back with nothing else open opens the pause panel.
    void EnqueueNavigation() override;
    void DequeueNavigation() override;

    void Awake() override;
    /// Scene start: gravity, interface, handicap, hidden card, then tutorial or play.
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

    // Hit and miss reports.
    virtual void GoodHit(Transform* transform);
    virtual void GoodHit(const Vector3& position);
    virtual void MinorMissed(Transform* transform);
    virtual void MinorMissed(const Vector3& position);
    virtual void MinorMissed();
    virtual void Missed(Transform* transform);
    virtual void Missed(const Vector3& position);
    virtual void Missed();
    virtual void MajorMissed();
    /// A typed hit: major → `GoodHit`, minor → `MinorMissed`, default contact → `Missed`, at its point;
    /// raised again on `onHitReport` for whoever watches the play (remarks, replays, reports).
    void ReportHit(const HitReport& report);
    Event<HitReport> onHitReport;
    /// Raised once for every hit the mission counts (`GoodHit`, `MinorMissed`, `Missed`), however it came.
    Event<HitClass> onHitCounted;
    /// Launchers call this once per projectile thrown or blade stroke started.
    void ReportThrow() { onThrow.Invoke(); }
    Event<> onThrow;

    // Score components.
    virtual int32_t GetTotalScore() const;
    virtual void CalculScore();
    virtual void SetRapidityScore(int32_t score);
    virtual void CalculRapidityScore();
    virtual void SetPrecisionScore(int32_t score);
    virtual void CalculPrecisionScore();
    virtual void SetStrengthScore(int32_t score);
    virtual void CalculStrengthScore();
    virtual ResultatType GetResultatType(int32_t score) const;
    virtual void SetPause(bool value);
    /// Announcements over play hold the mission paused; when the last one lets go, the pause state in
    /// force before the first comes back.
    void HoldPause();
    void ReleasePause();
    virtual void PlayGameInit();
    virtual void EndGame(EndingType type);
    /// By enumerator name (exact case), for events set in the scene data ("TIMEOUT" from the clock).
    void EndGame(const std::string& name);

    void InitScore();
    void BonusTime(float seconds);
    /// How the mission ended and its grade, once the end sequence has begun.
    std::optional<EndingType> endingType() const { return _endingType; }
    ResultatType grade() const { return _grade; }
    /// The mission being played: the controller's current mission, else `practiceMission`.
    std::optional<Mission> CurrentMission() const;

    // Flow, bound to the tutorial's start button and the panels' buttons.
    void PlayGame();
    /// Outside a tournament: replay starts the room again, the other two lead out (`leaveLevel`).
    void ReplayGame();
    void GoToMission();
    void GoToCompetition();
    /// Played as a mission of the running tournament (not the practice room on its own).
    bool InTournament() const;

    /// Opens the pause panel while the mission plays (not paused, not ending).
    void OpenPausePanel();

protected:
    /// Pauses without going through the overridable `SetPause`.
    void _setPause(bool value);
    bool IsWeaknessMission() const;
    bool Awards(ScoreType type) const { return _scores.Contains(type); }

    ScoreMap _scores;
    bool _gameStarted = false;
    bool _isPaused = false;
    float _timescaleOnPause = 1.f;
    int _pauseHolds = 0;
    bool _pausedBeforeHolds = false;
    std::optional<EndingType> _endingType;
    /// The start tutorial holds the world still (time scale 0) until play begins.
    bool _worldWaitsForTutorial = false;
    float _timescaleBeforeTutorial = 1.f;
    ResultatType _grade = ResultatType::VERYBAD;

private:
    void ShowRemark(const std::string& term, const Vector3& worldPosition, bool good);
    void RestartRoom();
    void LeaveRoom();
    Routine FadeInInterface(float seconds);

    static inline PerEngine<Ref<GameplayManager>> current_;
};

}  // namespace veka
