#include "autoplay/SwipeStrategy.h"

#include <algorithm>

#include "autoplay/PlayContext.h"
#include "platform/render/Screen.h"

namespace veka {

namespace {
// How often an idle player looks for a target.
constexpr float kLookAgain = 0.1f;
}  // namespace

bool SwipeStrategy::ThrowAtTarget(PlayContext& c, float& busySeconds) {
    const auto& targets = c.see.VisibleTargets();
    if (targets.empty()) return false;
    const float h = float(Screen::height);
    const Vector2 aim = c.skill.Miss(targets.front().screen, c.random);
    Vector2 from(aim.x + c.random.Normal() * c.skill.AimErrorPixels() * 0.5f, startHeight * h);
    if (aim.y - from.y < minimumLength * h) from.y = std::max(0.f, aim.y - minimumLength * h);
    const float seconds = c.skill.GestureSeconds();
    c.Swipe(from, aim, seconds);
    busySeconds = seconds;
    return true;
}

float SwipeStrategy::Play(PlayContext& c) {
    float busy = 0.f;
    if (!ThrowAtTarget(c, busy)) return kLookAgain;
    return busy + c.Reaction();
}

}  // namespace veka
