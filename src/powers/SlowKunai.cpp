/*
 * Eases the game clock, blur and vignette into slow motion on PlayAction and back on Reload. Init
 * records the normal speed and vignette alpha that the way back uses. One coroutine drives the
 * clock, ghosts and vignette, another the blur; both count real time and hold still while the
 * mission is paused.
 */
#include "powers/SlowKunai.h"

#include <algorithm>

#include "effects/GhostSkinnedMesh.h"
#include "effects/GhostSprites.h"
#include "mission/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/ImageEffects.h"
#include "platform/ui/Image.h"
#include "targets/SlowMotion.h"

namespace veka {

SlowKunai::SlowKunai() {
    reloadTime = 10.f;
    playingTime = 10.f;
}

bool SlowKunai::IsSlowMotion() { return SlowMotion::isPlaying; }

bool SlowKunai::MissionPaused() const { return gameplayManager && gameplayManager->IsPaused(); }

// Runs from 0 to 1: 0.25 s into a 0.5 s easing gives 0.5. A zero or negative duration gives 1 at
// once, which also avoids dividing by zero.
float SlowKunai::Progress(float elapsed) const {
    return _acceleration <= 0.f || elapsed > _acceleration ? 1.f : elapsed / _acceleration;
}

void SlowKunai::Init() {
    _startTimeSpeed = Time::timeScale;
    if (vignette) _startDefaultVignetteAlpha = vignette->color.a;
    Reload();
}

void SlowKunai::PlayAction() {
    onPlay.Invoke();
    // A play during the ease back finds the clock part way, say at 0.65 between 0.3 and 1.
    // Snapping to the normal speed first keeps 0.65 from being saved below as the speed to return
    // to.
    if (_easingBack && IsRoutineRunning(speedRoutine)) {
        Time::timeScale = _startTimeSpeed;
        StopRoutine(speedRoutine);
    }
    _easingBack = false;
    StopRoutine(blurRoutine);
    SlowMotion::isPlaying = true;
    // The power's timers now follow real time; on a clock slowed to 0.3, 10 seconds of play would
    // last about 33.
    _useTimeScale = false;
    _startTimeSpeed = Time::timeScale;
    if (Time::timeScale != _timeSpeed) speedRoutine = StartRoutine(reachSpeedValue(_timeSpeed, true));
    if (blur && blur->blurStrength != blurValue) blurRoutine = StartRoutine(reachBlurValue(blurValue, false));
}

void SlowKunai::Reload() {
    SpecialPower::Reload();
    SlowMotion::isPlaying = false;
    _useTimeScale = true;
    if (Time::timeScale != _startTimeSpeed) {
        StopRoutine(speedRoutine);
        _easingBack = true;
        speedRoutine = StartRoutine(reachSpeedValue(_startTimeSpeed, false));
    }
    if (blur && blur->blurStrength != 0.f) {
        StopRoutine(blurRoutine);
        blurRoutine = StartRoutine(reachBlurValue(0.f, true));
    }
}

Routine SlowKunai::reachSpeedValue(float speed, bool on) {
    const float from = Time::timeScale;
    float alphaFrom = 0.f, alphaTo = _startDefaultVignetteAlpha;
    for (const Ref<GhostSprites>& g : ghostsEffect2D)
        if (g) on ? (g->SetSpacing(spacing), g->color = color, g->Appear(speed)) : g->Disappear(speed);
    for (const Ref<GhostSkinnedMesh>& g : ghostsEffect3D)
        if (g) on ? (g->SetSpacing(spacing), g->color = color, g->Appear(speed)) : g->Disappear(speed);
    if (on) {
        if (vignette) {
            vignette->color = Color{color.r, color.g, color.b, 0.f};
            vignette->gameObject()->SetActive(true);
        }
    } else {
        std::swap(alphaFrom, alphaTo);
    }
    for (float elapsed = 0.f;;) {
        co_await NextFrame();
        if (MissionPaused()) continue;  // frozen while paused
        const float p = Progress(elapsed);
        Time::timeScale = std::clamp(glm::mix(from, speed, p), 0.f, 1.f);
        if (vignette) vignette->color.a = glm::mix(alphaFrom, alphaTo, p);
        // Tested after the values are written, so the last pass has progress 1 and lands on the
        // target instead of just short of it.
        if (elapsed > _acceleration) break;
        elapsed += Time::unscaledDeltaTime;
    }
    if (!on && vignette) vignette->gameObject()->SetActive(false);
    _easingBack = false;
}

Routine SlowKunai::reachBlurValue(float strength, bool disableAtEnd) {
    ImageEffects* effects = blur.Get();
    if (!effects) co_return;
    effects->blurEnabled = true;
    const float from = effects->blurStrength;
    for (float elapsed = 0.f;;) {
        co_await NextFrame();
        // The effect can go away during a wait, so the reference is checked again after each
        // frame.
        if (!blur) co_return;
        if (MissionPaused()) continue;
        blur->blurStrength = glm::mix(from, strength, Progress(elapsed));
        if (elapsed > _acceleration) break;
        elapsed += Time::unscaledDeltaTime;
    }
    // When fading out, the effect stays enabled until its strength has reached the end value.
    if (blur) blur->blurEnabled = !disableAtEnd;
}

}  // namespace veka
