#include "effects/FadeBase.h"

#include "common/AccessibilitySettings.h"
#include "platform/core/Time.h"

namespace veka {

float FadeBase::Opacity(float from, float to, double seconds, float duration) {
    const double t = duration > 0.f ? seconds / double(duration) : 1.0;
    if (t >= 1.0) return to;  // exactly the target, whatever the rounding of the ease
    if (t <= 0.0) return from;
    const float s = float(t * t * (3.0 - 2.0 * t));
    return from + (to - from) * s;
}

void FadeBase::Begin(float from, float to) {
    FROM = from;
    TO = to;
    startTime = Now();
    // With reduced motion a fade lands on its end at the next frame.
    if (AccessibilitySettings::reducedMotion()) startTime -= double(duration);
    onFade = true;
}

double FadeBase::Now() const { return Time::time; }

void FadeBase::Update() {
    if (!onFade) return;
    const float opacity = Opacity(FROM, TO, Now() - startTime, duration);
    ApplyOpacity(opacity);
    // Exact comparison works because Opacity returns `to` itself once the time is up.
    if (opacity == TO) {
        // Cleared before FadeEnded, so that a fade begun from there is not cancelled.
        onFade = false;
        FadeEnded();
    }
}

}  // namespace veka
