#pragma once
#include "platform/core/Math.h"
#include "platform/events/Event.h"
#include "targets/TargetSprite.h"

namespace veka {

enum class TargetSleepState : int32_t { UNKNOW = 0, RUN = 1, SEMISLEEP = 2, SLEEP = 3 };

/// A guard put to sleep by darts: runs, sleeps `timeSleeping` after each hit, stirs, wakes and runs again;
/// while running it may spot the player.
class TargetSleep : public TargetSprite {
public:
    float timeSleeping = 6.f;
    float timeProcessWakeUp = 6.f;
    float timeProcessRun = 1.f;
    /// Range of the run animation's random starting phase.
    Vector2 startRange{0.f, 1.f};
    float speedRun = 1.f;
    /// Raised when the spotting animation ends (the guard has seen the player).
    Event<> _onView;
    /// Raised when it gets up from its sleep.
    Event<> _onWakeup;

    static void RegisterAnimationEvents();

    TargetSleepState State() const { return _state; }
    float SleepingTime() const { return _sleepingTime; }
    float SpeedRun() const { return speedRun; }
    void SpeedRun(float value);

    void StartRun();
    /// A dart strikes it: reported, then it falls asleep (again, from 0).
    void Hit() override;
    void Sleep();
    void BeginWakeup();
    void Wakeup();
    void Run();
    /// Spots the player: only while running.
    void View();
    void EndViewAnimation();
    void isTrigger(bool value);
    /// Asleep with more than `timeBeforeWakeup` seconds of sleep left.
    bool isSleeping(float timeBeforeWakeup) const;

    void Update() override;

private:
    enum class Wait : uint8_t { NONE, WAKEUP, RUN };
    void SetCatch(bool value);
    void Trigger(const char* name);
    void Float(const char* name, float value);

    TargetSleepState _state = TargetSleepState::UNKNOW;
    float _sleepingTime = 0.f;
    Wait _wait = Wait::NONE;
    float _waitLeft = 0.f;
};

}  // namespace veka
