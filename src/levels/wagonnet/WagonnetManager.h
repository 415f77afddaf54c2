#pragma once
#include <string>

#include "mission/GameplayManager.h"
#include "platform/core/PerEngine.h"

namespace veka {

class Animator;
class AudioSource;
class SpecialPower;

/// The mine-cart ride: one scene animation rolls the cart past the targets and calls
/// `NextTargetDisappear` each time the next one goes by; one left uncut is a minor miss. No strength score.
class WagonnetManager : public GameplayManager {
public:
    float _speedLevel = 1.f;
    Ref<Animator> _SceneAnimator;
    Ref<SpecialPower> doubleSword;
    /// The rail's loop sound, under the sound folder.
    std::string pathLoopRail;
    float volume = 1.f;
    Ref<AudioSource> _loopRailSource;
    int _idTargetSurvive = 0;
    /// Share of the targets a ride must cut to end won; below it the ride ends as a timeout.
    float _cutShareToWin = 0.5f;

    static WagonnetManager* Instance() { return instance_.value().Get(); }

    float SpeedLevel() const { return _speedLevel; }
    void SpeedLevel(float value);

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void SetPause(bool value) override;
    void PlayGameInit() override;
    void CalculStrengthScore() override;
    void EndGame(EndingType type) override;
    using GameplayManager::EndGame;

    void NextTargetDisappear();
    /// The cart's arrival: a win when enough targets were cut, else a timeout.
    void EndRide();
    void UnavailableTargets(int) {}
    void UnavailableTarget() {}
    void RunRailMusic(bool value);
    void StopRailMusic();

    /// Makes `NextTargetDisappear`, `EndRide` and `EndGame` callable from the ride's key frames.
    static void RegisterAnimationEvents();

private:
    static inline PerEngine<Ref<WagonnetManager>> instance_;
};

}  // namespace veka
