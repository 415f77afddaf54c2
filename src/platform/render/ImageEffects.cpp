/*
 * Tracks enabled effect components and advances their blur and vignette fades. The Fade methods
 * record a start and a target, then Update moves the public strength through Step each frame.
 * Unscaled time keeps fades independent of the game's time scale.
 */
#include "platform/render/ImageEffects.h"

#include <algorithm>
#include <vector>

#include "platform/core/Time.h"

namespace veka {

namespace {
std::vector<ImageEffects*>& Enabled() {
    static std::vector<ImageEffects*> list;
    return list;
}
}  // namespace

ImageEffects* ImageEffects::Active() { return Enabled().empty() ? nullptr : Enabled().back(); }

void ImageEffects::OnEnable() { Enabled().push_back(this); }
void ImageEffects::OnDisable() { std::erase(Enabled(), this); }

void ImageEffects::FadeBlur(float strength, float seconds, bool disableAtEnd) {
    blurEnabled = true;
    // Starting from the current strength lets a new fade take over a running one without a jump.
    blurFade_ = {true, blurStrength, strength, seconds, 0.f, disableAtEnd};
    // A zero or negative duration reaches its target now instead of at the next Update.
    if (seconds <= 0) Step(blurFade_, blurStrength, blurEnabled, 0.f);
}

void ImageEffects::FadeVignette(float strength, float seconds, bool disableAtEnd) {
    vignetteEnabled = true;
    vignetteFade_ = {true, vignetteStrength, strength, seconds, 0.f, disableAtEnd};
    if (seconds <= 0) Step(vignetteFade_, vignetteStrength, vignetteEnabled, 0.f);
}

float ImageEffects::Step(Fade& f, float& value, bool& enabled, float dt) {
    if (!f.active) return value;
    f.elapsed += dt;
    // Progress is capped at 1 to prevent overshoot. From 0.2 to 1 over 2 seconds, 0.5 seconds in
    // gives 0.4.
    float p = f.duration <= 0 ? 1.f : std::min(1.f, f.elapsed / f.duration);
    value = f.from + (f.to - f.from) * p;
    if (p >= 1.f) {
        f.active = false;
        if (f.disableAtEnd) enabled = false;
    }
    return value;
}

void ImageEffects::Update() {
    Step(blurFade_, blurStrength, blurEnabled, Time::unscaledDeltaTime);
    Step(vignetteFade_, vignetteStrength, vignetteEnabled, Time::unscaledDeltaTime);
}

}  // namespace veka
