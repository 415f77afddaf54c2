/*
 * Runs a power through charging, ready, playing and stopped, with Update advancing both timers and
 * events reporting each change. Reload starts a charge, EndReload makes the power ready, Play
 * spends one use, and Playing calls Stop when the time is up.
 */
#include "powers/SpecialPower.h"

#include <string>

#include "mission/GameplayManager.h"
#include "platform/core/Time.h"
#include "services/SoundEffects.h"

namespace veka {

namespace {
// Made once: a play or a reload builds no text.
const std::string kGaugeSound = "jauge/arrivee_et_depart_jauge_bouton";
const std::string kTapSound = "interface/boutons/tap_bouton_jaune";

// For t = 2.5 and d = 10 this gives 0.25, or 0.75 when the display counts down.
float Display(float t, float d, bool decremental, float whenUntimed) {
    const float f = d > 0.f ? t / d : whenUntimed;
    return decremental ? 1.f - f : f;
}
}  // namespace

// With a limit of 3, the third play brings the count to 3, after which both Play and Reload return
// at once.
bool SpecialPower::UsedUp() const {
    return maxNumberPlayingTimes >= 0.f && _currentNumberPlayingTime >= maxNumberPlayingTimes;
}

// A charge of no length is complete; a play of no length has not run down.
float SpecialPower::GetPercentReload() const {
    return Display(_currentReloadTime, reloadTime, reloadDecrementalDisplay, 1.f);
}
float SpecialPower::GetPercentPlaying() const {
    return Display(_currentPlayingTime, playingTime, playingDecrementalDisplay, 0.f);
}

void SpecialPower::Update() {
    const bool paused = gameplayManager && gameplayManager->IsPaused();
    const float dt = _useTimeScale || paused ? Time::deltaTime : Time::unscaledDeltaTime;
    // Charging is stepped before playing, so a charge begun by a Stop inside Playing gets its
    // first step on the next frame.
    Reloading(dt);
    Playing(dt);
}

void SpecialPower::Reload() {
    if (UsedUp()) return;
    isReloading = true;
    isPlaying = false;
    _currentReloadTime = 0.f;
    onReload.Invoke(GetPercentReload());
    if (reloadTime > 0.f) SoundEffects::PlayEffect(kGaugeSound, 0.5f);
}

void SpecialPower::Reloading(float deltatime) {
    if (!isReloading) return;
    _currentReloadTime += deltatime;
    if (_currentReloadTime < reloadTime) {
        onReloading.Invoke(GetPercentReload());
        return;
    }
    // Overshoot is cut off so that the last value shown is exactly the end of the gauge.
    _currentReloadTime = reloadTime;
    onReloading.Invoke(GetPercentReload());
    EndReload();
}

void SpecialPower::EndReload() {
    isReloading = false;
    isActive = true;
    onActive.Invoke();
}

void SpecialPower::Play() {
    if (UsedUp()) return;
    if (isReloading || isPlaying || !isActive) return;
    _currentPlayingTime = 0.f;
    // Set before PlayAction, so an override or listener that calls Stop there is not overwritten
    // afterwards.
    isPlaying = true;
    _currentNumberPlayingTime += 1.f;
    PlayAction();
    SoundEffects::PlayEffect(kTapSound, 0.7f);
    if (playingTime > 0.f) SoundEffects::PlayEffect(kGaugeSound, 1.f);
}

void SpecialPower::PlayAction() { onPlay.Invoke(); }

void SpecialPower::Playing(float deltatime) {
    if (!isPlaying) return;
    _currentPlayingTime += deltatime;
    if (playingTime <= 0.f || _currentPlayingTime < playingTime) {
        onPlaying.Invoke(GetPercentPlaying());
        return;
    }
    _currentPlayingTime = playingTime;
    onPlaying.Invoke(GetPercentPlaying());
    Stop();
}

void SpecialPower::Stop() {
    isActive = false;
    isPlaying = false;
    onStop.Invoke();
    if (reloadOnStop) Reload();
}

}  // namespace veka
