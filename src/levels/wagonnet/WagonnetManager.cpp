#include "levels/wagonnet/WagonnetManager.h"

#include "mission/MissionContext.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "powers/SpecialPower.h"
#include "services/AudioManager.h"
#include "targets/Target.h"

namespace veka {

void WagonnetManager::RegisterAnimationEvents() {
    AnimationEvents::Register<WagonnetManager>("NextTargetDisappear", &WagonnetManager::NextTargetDisappear);
    AnimationEvents::Register<WagonnetManager>(
        "EndGame", static_cast<void (GameplayManager::*)(const std::string&)>(&GameplayManager::EndGame));
}

void WagonnetManager::Awake() {
    if (WagonnetManager* other = Instance(); other && other != this) {
        Destroy(gameObject());
        return;
    }
    instance_ = Ref<WagonnetManager>(this);
    GameplayManager::Awake();
}

void WagonnetManager::OnDestroy() {
    if (Instance() == this) instance_.value().Reset();
    GameplayManager::OnDestroy();
}

void WagonnetManager::SpeedLevel(float value) {
    _speedLevel = value;
    if (_SceneAnimator) _SceneAnimator->speed = value;
}

void WagonnetManager::Start() {
    GameplayManager::Start();
    if (!MissionContext::Strong() && doubleSword) doubleSword->gameObject()->SetActive(false);
}

void WagonnetManager::PlayGameInit() {
    GameplayManager::PlayGameInit();
    if (_SceneAnimator) _SceneAnimator->speed = _speedLevel;
    if (doubleSword) doubleSword->Reload();
    if (_SceneAnimator) _SceneAnimator->SetTrigger("Invoke");
    RunRailMusic(true);
}

void WagonnetManager::NextTargetDisappear() {
    if (_idTargetSurvive < 0 || size_t(_idTargetSurvive) >= targets.size()) return;
    if (auto* target = dynamic_cast<Target*>(targets[size_t(_idTargetSurvive)].Get())) {
        const bool dead = target->IsDead();
        target->Disappear();
        if (!dead) MinorMissed();
    }
    ++_idTargetSurvive;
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

void WagonnetManager::RunRailMusic(bool value) {
    if (!value) {
        if (_loopRailSource) _loopRailSource->Pause();
        return;
    }
    if (pathLoopRail.empty() || !AudioManager::IsOn()) return;
    if (!_loopRailSource) {
        _loopRailSource = Ref<AudioSource>(gameObject()->AddComponent<AudioSource>());
        _loopRailSource->SetClip("SoundEffects/" + pathLoopRail);
        _loopRailSource->SetLoop(true);
        _loopRailSource->SetVolume(volume);
        _loopRailSource->Play();
    } else {
        _loopRailSource->UnPause();
    }
}

void WagonnetManager::StopRailMusic() {
    if (_loopRailSource) _loopRailSource->Stop();
}

}  // namespace veka
