/*
 * Runs a ring of targets that keeps itself going: one target's appearance arms a countdown for the
 * next, Update fires it, and the last in line arms the first again. PlayGameInit fills the in-play
 * list before handing it to the bow's powers. A target reported down leaves that list and raises
 * the counter, and an empty list wins the mission. Two music loops follow play start, pause and
 * end.
 */
#include "levels/passerelle/PasserelleManager.h"

#include <algorithm>

#include "kit/ButtonState.h"
#include "mission/CounterInterface.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "services/AudioManager.h"
#include "targets/Target.h"

namespace veka {

void PasserelleManager::Awake() {
    // A second manager destroys its own object before the base Awake runs, so the first one stays
    // the instance.
    if (instance_.value() && instance_.value().Get() != this) {
        Destroy(gameObject());
        return;
    }
    instance_ = Ref<PasserelleManager>(this);
    GameplayManager::Awake();
}

void PasserelleManager::OnDestroy() {
    // The ring's listeners test this flag, so an appearance during teardown arms nothing.
    destroying_ = true;
    if (instance_.value().Get() == this) instance_.value().Reset();
    GameplayManager::OnDestroy();
}

void PasserelleManager::Start() {
    GameplayManager::Start();
    bow.OfferPowers();
}

void PasserelleManager::PlayGameInit() {
    GameplayManager::PlayGameInit();
    InitTargets();
    bow.InitPowers(_poolTargets);
    RunRailMusic(true);
    RunMoulinMusic(true);
}

void PasserelleManager::InitTargets() {
    _poolTargets.clear();
    // With 10 wanted and 6 in the pool, n is 6: six countdowns are made and the ring closes on
    // index 5.
    const int n = std::min(int(_poolTarget.size()), _amountTargetRail);
    _pendingInvoke.assign(size_t(std::max(n, 0)), -1.f);
    Ref<PasserelleManager> self(this);
    for (int i = 0; i < n; ++i) {
        Target* t = _poolTarget[size_t(i)].Get();
        if (!t) continue;
        if (Animator* a = t->animator.Get()) a->SetBool("Direction", i % 2 == 0);
        // The last target is left out because its successor is index 0, wired after the loop. With
        // n = 1 the sole target follows itself.
        if (ButtonState* relay = t->state.Get(); relay && i < n - 1) {
            relay->_onAppear.AddListener([self, i] {
                if (self && !self->destroying_) self->InvokeAnimation(size_t(i + 1));
            });
        }
        _poolTargets.push_back(_poolTarget[size_t(i)]);
    }
    if (n >= 1) {
        if (Target* last = _poolTarget[size_t(n - 1)].Get())
            if (ButtonState* relay = last->state.Get()) {
                relay->_onAppear.AddListener([self] {
                    if (self && !self->destroying_) self->InvokeAnimation(0);
                });
            }
        // No appearance has armed the first target yet, so it is triggered directly, without the
        // delay.
        if (Target* first = _poolTarget[0].Get())
            if (Animator* a = first->animator.Get()) a->SetTrigger("Invoke");
    }
    // The fixed targets stand from the start; the ring's come round on their own.
    for (const Ref<Component>& c : targets) {
        auto* t = dynamic_cast<Target*>(c.Get());
        // Ring targets may also be in `targets`. The search covers the whole pool, even past n, so
        // none is listed twice or shown early.
        if (!t || std::any_of(_poolTarget.begin(), _poolTarget.end(), [t](const Ref<Target>& r) { return r.Get() == t; }))
            continue;
        t->Appear();
        _poolTargets.emplace_back(t);
    }
}

void PasserelleManager::InvokeAnimation(size_t index) {
    if (index < _pendingInvoke.size()) _pendingInvoke[index] = _secondBetweenInvokeTarget;
}

void PasserelleManager::Invoke(Target* target) {
    if (!target) return;
    if (Animator* a = target->animator.Get()) {
        a->gameObject()->SetActive(true);
        a->SetTrigger("Invoke");
    }
}

// Timers rather than a routine per appearance: the ring turns all mission long without allocating.
void PasserelleManager::Update() {
    for (size_t i = 0; i < _pendingInvoke.size(); ++i) {
        float& left = _pendingInvoke[i];
        if (left < 0.f) continue;
        left -= Time::deltaTime;
        // Back to -1 before the trigger, so one arming fires once. A delay of 2 s at 0.5 s a frame
        // fires in the fourth Update; a delay of 0 fires in the next one.
        if (left <= 0.f) {
            left = -1.f;
            // Reads the full ring, not the in-play list, so a target already down is still
            // triggered and can pass the turn on.
            Invoke(_poolTarget[i].Get());
        }
    }
}

void PasserelleManager::UnavailableTarget(Target* target) {
    auto it = std::find_if(_poolTargets.begin(), _poolTargets.end(),
                           [target](const Ref<Target>& t) { return t.Get() == target; });
    // A target already removed is not found, so a repeated report neither counts twice nor wins
    // again.
    if (!target || it == _poolTargets.end()) return;
    _poolTargets.erase(it);
    if (CounterInterface* counter = _counterTargets.Get()) counter->CurrentValue(counter->CurrentValue() + 1);
    bow.RemoveFromVolley(*target);
    if (_poolTargets.empty()) EndGame(EndingType::WIN);
}

void PasserelleManager::RunLoop(bool on, const std::string& path, float volume, Ref<AudioSource>& source) {
    AudioManager* audio = AudioManager::Instance();
    if (!audio || !audio->isOn.value() || path.empty()) return;
    if (!on) {
        if (AudioSource* s = source.Get()) audio->Pause(path, s);
        return;
    }
    // A held source is resumed and a new one is requested only when there is none, so pausing and
    // resuming does not stack loops.
    if (AudioSource* s = source.Get()) {
        s->UnPause();
        return;
    }
    if (AudioSource* s = audio->Play(path, volume, true)) {
        source = Ref<AudioSource>(s);
        audio->LockAudioSource(s);
    }
}

void PasserelleManager::StopLoop(const std::string& path, Ref<AudioSource>& source) {
    AudioManager* audio = AudioManager::Instance();
    AudioSource* s = source.Get();
    if (!audio || !s) return;
    audio->Stop(path, s);
    audio->UnlockAudioSource(s);
}

void PasserelleManager::SetPause(bool value) {
    GameplayManager::SetPause(value);
    RunRailMusic(!value);
    RunMoulinMusic(!value);
}

void PasserelleManager::EndGame(EndingType type) {
    GameplayManager::EndGame(type);
    StopRailMusic();
    StopMoulinMusic();
}

}  // namespace veka
