/*
 * Takes a guard through running, sleeping, stirring and running again, setting the state together
 * with the animator's parameters. Sleep can start from any state and restarts the cycle; Update
 * then times the sleep and calls BeginWakeup, Wakeup and Run in turn. _sleepingTime counts up
 * during sleep, while _wait names the next step and _waitLeft counts down to it.
 */
#include "targets/TargetSleep.h"

#include "platform/animation/AnimationEvents.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/services/Random.h"

namespace veka {

void TargetSleep::RegisterAnimationEvents() {
    AnimationEvents::Register<TargetSleep>("EndViewAnimation", &TargetSleep::EndViewAnimation);
}

void TargetSleep::Trigger(const char* name) {
    if (Animator* a = GetAnimator()) a->SetTrigger(name);
}

void TargetSleep::Float(const char* name, float value) {
    if (Animator* a = GetAnimator()) a->SetFloat(name, value);
}

void TargetSleep::SetCatch(bool value) {
    if (_helper) _helper->SetEnabled(value);
    if (_autoTarget) _autoTarget->gameObject()->SetActive(value);
}

void TargetSleep::SpeedRun(float value) {
    // Outside RUN the speed is only stored, because Sleep holds the animator's parameter at 0;
    // StartRun and Run hand the stored value over.
    speedRun = value;
    if (_state == TargetSleepState::RUN) Float("SpeedRun", value);
}

void TargetSleep::StartRun() {
    // Nothing sets the state back to UNKNOW, so this start goes through at most once.
    if (_state != TargetSleepState::UNKNOW) return;
    _sleepingTime = 0.f;
    Appear();
    SetCatch(true);
    Float("PercentRun", Random::Range(startRange.x, startRange.y));
    Float("SpeedRun", speedRun);
    Trigger("Run");
    _state = TargetSleepState::RUN;
}

void TargetSleep::Hit() {
    TargetSprite::Hit();
    Sleep();
}

void TargetSleep::Sleep() {
    // Drops a pending wake step, so a hit while stirring begins a full sleep instead of being
    // ended by the old countdown.
    _wait = Wait::NONE;
    _sleepingTime = 0.f;
    SetCatch(false);
    Trigger("Sleep");
    Float("SpeedRun", 0.f);
    _state = TargetSleepState::SLEEP;
}

void TargetSleep::BeginWakeup() {
    _sleepingTime = 0.f;
    SetCatch(true);
    Trigger("Splash");
    _state = TargetSleepState::SEMISLEEP;
    _wait = Wait::WAKEUP;
    _waitLeft = timeProcessWakeUp;
}

void TargetSleep::Wakeup() {
    _sleepingTime = 0.f;
    Trigger("Wakeup");
    _wait = Wait::RUN;
    _waitLeft = timeProcessRun;
    _onWakeup.Invoke();
}

void TargetSleep::Run() {
    _wait = Wait::NONE;
    _sleepingTime = 0.f;
    SetCatch(true);
    Float("SpeedRun", speedRun);
    _state = TargetSleepState::RUN;
}

void TargetSleep::View() {
    if (_state != TargetSleepState::RUN) return;
    Float("SpeedRun", 0.f);
    Trigger("View");
}

void TargetSleep::EndViewAnimation() { _onView.Invoke(); }

void TargetSleep::isTrigger(bool value) {
    if (Animator* a = GetAnimator()) a->SetBool("isTrigger", value);
}

bool TargetSleep::isSleeping(float timeBeforeWakeup) const {
    // With timeSleeping 6, a margin of 2 s gives true until 4 s are slept; a margin of 8 s clamps
    // to 0 and gives false.
    return _state == TargetSleepState::SLEEP && _sleepingTime < std::max(0.f, timeSleeping - timeBeforeWakeup);
}

// Timers on the frame rather than routines: a hit restarts them without allocating.
void TargetSleep::Update() {
    const float dt = Time::deltaTime;
    if (_state == TargetSleepState::SLEEP) {
        _sleepingTime += dt;
        if (_sleepingTime >= timeSleeping) BeginWakeup();
        return;
    }
    // With the default times Wakeup comes 6 s after BeginWakeup and Run 1 s later; the state stays
    // SEMISLEEP until Run.
    if (_wait == Wait::NONE) return;
    _waitLeft -= dt;
    if (_waitLeft > 0.f) return;
    if (_wait == Wait::WAKEUP) Wakeup();
    else Run();
}

}  // namespace veka
