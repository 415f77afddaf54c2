#include "autoplay/SwipeStrategy.h"

#include <algorithm>

#include "autoplay/PlayContext.h"
#include "common/AccessibilitySettings.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"

namespace veka {

namespace {
// How often an idle player looks for a target.
constexpr float kLookAgain = 0.1f;
// A second look this soon tells which way a target moves.
constexpr float kSecondLook = 0.05f;
// Farther than this from where it was, a target seen again is another one, as a fraction of the screen height.
constexpr float kSameTarget = 0.08f;
constexpr size_t kRemembered = 64;
// Older looks tell nothing of where a target goes now.
constexpr float kStaleLook = 0.5f;
// Weapons in flight the player keeps an eye on.
constexpr size_t kFollowed = 16;
// Past its expected arrival, a weapon that has not struck is taken for a miss after this much more, seconds.
constexpr float kArrivalMargin = 0.2f;
}  // namespace

SwipeStrategy::SwipeStrategy() : tapToThrow(AccessibilitySettings::tapToThrow()) {
    seen_.reserve(kRemembered);
    thrown_.reserve(kFollowed);
}

std::optional<size_t> SwipeStrategy::Choose(const std::vector<Perception::Target>& targets) {
    for (size_t i = 0; i < targets.size(); ++i)
        if (!OnItsWay(targets[i])) return i;
    return std::nullopt;
}

bool SwipeStrategy::OnItsWay(const Perception::Target& target) const {
    const float now = Time::time;
    const float same = kSameTarget * float(Screen::height);
    for (const Thrown& t : thrown_)
        if (now < t.until && glm::length(t.screen + t.velocity * (now - t.at) - target.screen) <= same) return true;
    return false;
}

void SwipeStrategy::RememberThrow(const Perception::Target& target, Vector2 velocity, float flightSeconds) {
    const float now = Time::time;
    std::erase_if(thrown_, [now](const Thrown& t) { return now >= t.until; });
    if (thrown_.size() >= kFollowed) thrown_.erase(thrown_.begin());
    thrown_.push_back({target.screen, velocity, now, now + flightSeconds + kArrivalMargin});
}

bool SwipeStrategy::Track(const std::vector<Perception::Target>& targets, const Perception::Target& chosen,
                          Vector2& velocity) {
    const float now = Time::time;
    const float elapsed = now - seenAt_;
    const Vector2 here = chosen.screen;
    bool known = false;
    velocity = Vector2(0, 0);
    if (elapsed > 0.f && elapsed < kStaleLook) {
        float best = kSameTarget * float(Screen::height);
        for (const Perception::Target& before : seen_) {
            const float d = glm::length(before.screen - here);
            if (d > best) continue;
            best = d;
            velocity = (here - before.screen) / elapsed;
            known = true;
        }
    }
    seen_.assign(targets.begin(), targets.begin() + std::ptrdiff_t(std::min(targets.size(), kRemembered)));
    seenAt_ = now;
    return known;
}

SwipeStrategy::Look SwipeStrategy::ThrowAtTarget(PlayContext& c, float& busySeconds) {
    const auto& targets = c.see.VisibleTargets();
    if (targets.empty()) return Look::nothing;
    const std::optional<size_t> pick = Choose(targets);
    if (!pick) return Look::nothing;
    const Perception::Target target = targets[*pick];
    Vector2 velocity;
    if (!Track(targets, target, velocity)) {
        busySeconds = kSecondLook;
        return Look::watching;
    }
    const float h = float(Screen::height);
    const float seconds = c.skill.GestureSeconds();
    // Leads a moving target by the flick (real seconds, slower in game time at a slower pace) and the flight.
    const float flight = seconds * Time::paceScale + target.depth / flightSpeed;
    const Vector2 ahead = target.screen + velocity * flight;
    const Vector2 aim = c.skill.Miss(ahead, c.random);
    RememberThrow(target, velocity, flight);
    if (tapToThrow) {
        // The throw flies as soon as the finger lifts: only the flight is led.
        c.Tap(target.screen + velocity * (target.depth / flightSpeed), 0.5f);
        seenAt_ = -1.f;
        busySeconds = seconds;
        return Look::thrown;
    }
    Vector2 from(aim.x + c.random.Normal() * c.skill.AimErrorPixels() * 0.5f, startHeight * h);
    if (startBelow > 0.f) from.y = aim.y - std::max(startBelow, minimumLength) * h;
    if (aim.y - from.y < minimumLength * h) from.y = aim.y - minimumLength * h;
    from.y = std::max(0.f, from.y);
    c.Swipe(from, aim, seconds);
    seenAt_ = -1.f;
    busySeconds = seconds;
    return Look::thrown;
}

float SwipeStrategy::Play(PlayContext& c) {
    float busy = 0.f;
    switch (ThrowAtTarget(c, busy)) {
        case Look::nothing: return kLookAgain;
        case Look::watching: return busy;
        case Look::thrown: break;
    }
    return busy + c.Reaction();
}

}  // namespace veka
