#include "autoplay/BowStrategy.h"

#include <cmath>

#include "autoplay/PlayContext.h"
#include "platform/render/Screen.h"

namespace veka {

namespace {
constexpr float kLookAgain = 0.1f;
}  // namespace

float BowStrategy::Play(PlayContext& c) {
    const auto button = c.see.ButtonRect(throwButton);
    const auto fill = c.see.Gauge(drawGauge);
    if (!button || !fill) {
        locked_ = false;
        return fallback_.Play(c);
    }
    const auto& targets = c.see.VisibleTargets();
    if (!locked_) {
        if (targets.empty()) return kLookAgain;
        c.Tap(targets.front().screen);
        locked_ = true;
        return c.Reaction();
    }
    const auto cross = c.see.ElementRect(aimCross);
    const float height = cross ? cross->center().y : (targets.empty() ? 0.5f * float(Screen::height) : targets.front().screen.y);
    const float wanted = height / float(Screen::height);
    if (std::abs(2.f * *fill - wanted) > tolerance) return 0.f;  // watch the gauge
    // Seen right now; the finger lands a reaction later.
    c.Wait(c.Reaction());
    c.Click(*button, 0.25f);
    locked_ = false;
    return c.Reaction();
}

}  // namespace veka
