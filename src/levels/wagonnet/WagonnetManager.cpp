/*
 * Runs the mine-cart ride, whose course is one animation. PlayGameInit sets the speed, fires the
 * trigger and starts the rail loop; key frames then call NextTargetDisappear as targets go by and
 * EndRide on arrival. The shared cursor _idTargetSurvive walks the target list one key frame at a
 * time, so list and key frames must be in the same order. The rail loop follows pause and resume
 * and is stopped before the base class ends the game.
 */
#include "levels/wagonnet/WagonnetManager.h"

#include "platform/animation/AnimationEvents.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "powers/SpecialPower.h"
#include "services/AudioManager.h"
#include "targets/Target.h"
#include "tournament/GameManager.h"

namespace veka {

void WagonnetManager::RegisterAnimationEvents() {
    // These strings must match the function names written into the ride's clip.
    AnimationEvents::Register<WagonnetManager>("NextTargetDisappear", &WagonnetManager::NextTargetDisappear);
    AnimationEvents::Register<WagonnetManager>("EndRide", &WagonnetManager::EndRide);
    // EndGame is overloaded, so the cast picks the version that takes a string.
    AnimationEvents::Register<WagonnetManager>(
        "EndGame", static_cast<void (GameplayManager::*)(const std::string&)>(&GameplayManager::EndGame));
}

void WagonnetManager::Awake() {
    // The first manager keeps its place: a second one destroys its object and returns before the
    // base class wakes.
    if (WagonnetManager* other = Instance(); other && other != this) {
        Destroy(gameObject());
        return;
    }
    instance_ = Ref<WagonnetManager>(this);
    GameplayManager::Awake();
}

void WagonnetManager::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the manager in use.
    if (Instance() == this) instance_.value().Reset();
    GameplayManager::OnDestroy();
}

void WagonnetManager::SpeedLevel(float value) {
    // The value is kept even without an animator, as PlayGameInit applies it again when the ride
    // starts.
    _speedLevel = value;
    if (_SceneAnimator) _SceneAnimator->speed = value;
}

void WagonnetManager::Start() {
    GameplayManager::Start();
    GameManager* gm = GameManager::Instance();
    // Without a game manager the mission counts as not preferred, and the double sword is hidden.
    if (!(gm && gm->isPreferedMission()) && doubleSword) doubleSword->gameObject()->SetActive(false);
}

void WagonnetManager::PlayGameInit() {
    GameplayManager::PlayGameInit();
    if (_SceneAnimator) _SceneAnimator->speed = _speedLevel;
    if (doubleSword) doubleSword->Reload();
    if (_SceneAnimator) _SceneAnimator->SetTrigger("Invoke");
    RunRailMusic(true);
}

void WagonnetManager::NextTargetDisappear() {
    // Key frames beyond the end of the list do nothing.
    if (_idTargetSurvive < 0 || size_t(_idTargetSurvive) >= targets.size()) return;
    if (auto* target = dynamic_cast<Target*>(targets[size_t(_idTargetSurvive)].Get())) {
        // Read before Disappear, so that the target's leaving cannot affect whether it counts as
        // missed.
        const bool dead = target->IsDead();
        target->Disappear();
        if (!dead) MinorMissed();
    }
    ++_idTargetSurvive;
}

void WagonnetManager::EndRide() {
    int cut = 0;
    for (const Ref<Component>& c : targets)
        if (auto* target = dynamic_cast<Target*>(c.Get()); target && target->IsDead()) ++cut;
    // With 7 targets and a share of 0.5 the bar is 3.5, so 3 cuts end as a timeout and 4 win. An
    // empty list cannot win, though zero would reach its bar.
    const bool won = !targets.empty() && float(cut) >= _cutShareToWin * float(targets.size());
    EndGame(won ? EndingType::WIN : EndingType::TIMEOUT);
}

void WagonnetManager::CalculStrengthScore() { SetStrengthScore(0); }

void WagonnetManager::SetPause(bool value) {
    GameplayManager::SetPause(value);
    RunRailMusic(!value);
}

void WagonnetManager::EndGame(EndingType type) {
    StopRailMusic();
    GameplayManager::EndGame(type);
}

// The loop plays through the audio manager, under the sound switch, on a source locked while the ride lasts.
void WagonnetManager::RunRailMusic(bool on) {
    AudioManager* audio = AudioManager::Instance();
    if (!audio || !AudioManager::IsOn() || pathLoopRail.empty()) return;
    // Resuming after the end must not bring the loop back.
    if (on && isEnding) return;
    if (on) {
        // The source is obtained once and locked; later calls play that same one again.
        if (!_loopRailSource) {
            AudioSource* source = audio->Play(pathLoopRail, volume, true);
            if (!source) return;
            _loopRailSource = Ref<AudioSource>(source);
            audio->LockAudioSource(source);
        }
        _loopRailSource->Play();
        return;
    }
    if (_loopRailSource) audio->Pause(pathLoopRail, _loopRailSource.Get());
}

void WagonnetManager::StopRailMusic() {
    AudioManager* audio = AudioManager::Instance();
    // The sound switch is not tested here, so a loop already started is stopped and unlocked even
    // if sound was turned off meanwhile.
    if (!audio || !_loopRailSource) return;
    audio->Stop(pathLoopRail, _loopRailSource.Get());
    audio->UnlockAudioSource(_loopRailSource.Get());
}

}  // namespace veka
