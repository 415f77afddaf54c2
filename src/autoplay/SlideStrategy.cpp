#include "autoplay/SlideStrategy.h"

#include <cmath>

#include "autoplay/PlayContext.h"
#include "platform/render/Screen.h"

namespace veka {

namespace {
constexpr float kLookAgain = 0.1f;
}  // namespace

float SlideStrategy::Play(PlayContext& c) {
    const auto& targets = c.see.VisibleTargets();
    if (targets.empty()) return kLookAgain;
    const Vector2 through = c.skill.Miss(targets.front().screen, c.random);
    const float angle = 6.2831853f * c.random.Uniform();
    const Vector2 half = Vector2(std::cos(angle), std::sin(angle)) * (0.5f * length * float(Screen::height));
    const float seconds = c.skill.GestureSeconds() * 0.6f;
    c.Swipe(through - half, through + half, seconds);
    return seconds + c.Reaction();
}

}  // namespace veka
