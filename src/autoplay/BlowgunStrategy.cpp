#include "autoplay/BlowgunStrategy.h"

#include <algorithm>

#include "autoplay/PlayContext.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"

namespace veka {

namespace {
constexpr size_t kSleepers = 16;
// A sleeper seen again within this distance is the same guard, as a fraction of the screen height.
constexpr float kSamePlace = 0.03f;
// While resting for breath, the player looks again this often.
constexpr float kRest = 0.25f;
const std::string kGauge = "Breath";

/// How urgent a guard in this pose is: lower first; none for one asleep.
std::optional<int> Urgency(const std::string* pose) {
    if (!pose) return 2;
    if (*pose == "Sleep") return std::nullopt;
    if (*pose == "Splash") return 0;  // stirring: about to wake
    if (*pose == "Wake") return 1;
    return 2;
}
}  // namespace

BlowgunStrategy::BlowgunStrategy() {
    startBelow = 0.14f;
    // A dart strikes what lies under the end of the flick when it lifts: only the flick itself is led.
    flightSpeed = 1e9f;
    sleepers_.reserve(kSleepers);
}

void BlowgunStrategy::Remember(const std::vector<Perception::Target>& targets) {
    const float now = Time::time;
    const float same = kSamePlace * float(Screen::height);
    for (Sleeper& s : sleepers_) s.seen = false;
    for (const Perception::Target& t : targets) {
        if (Urgency(t.pose)) continue;
        auto known = std::find_if(sleepers_.begin(), sleepers_.end(),
                                  [&](const Sleeper& s) { return glm::length(s.screen - t.screen) <= same; });
        if (known != sleepers_.end()) {
            known->seen = true;
        } else if (sleepers_.size() < kSleepers) {
            sleepers_.push_back({t.screen, now, true});
        }
    }
    // A guard no longer seen asleep where it lay has woken.
    std::erase_if(sleepers_, [](const Sleeper& s) { return !s.seen; });
}

std::optional<size_t> BlowgunStrategy::Choose(const std::vector<Perception::Target>& targets) {
    Remember(targets);
    std::optional<size_t> best;
    int bestUrgency = 3;
    for (size_t i = 0; i < targets.size(); ++i) {
        const std::optional<int> u = Urgency(targets[i].pose);
        if (u && *u < bestUrgency) best = i, bestUrgency = *u;
    }
    if (best) return best;
    // Everyone asleep: top up the sleep of the one who dropped off first, once it has slept a while.
    const float now = Time::time;
    Sleeper* oldest = nullptr;
    for (Sleeper& s : sleepers_)
        if (!oldest || s.since < oldest->since) oldest = &s;
    if (!oldest || now - oldest->since < redartSeconds) return std::nullopt;
    const float same = kSamePlace * float(Screen::height);
    for (size_t i = 0; i < targets.size(); ++i)
        if (glm::length(targets[i].screen - oldest->screen) <= same) {
            // Once darted it sleeps afresh: counted from now.
            oldest->since = now;
            return i;
        }
    return std::nullopt;
}

float BlowgunStrategy::Play(PlayContext& c) {
    if (const std::optional<float> breath = c.see.Gauge(kGauge); breath && *breath < breathNeeded) return kRest;
    return SwipeStrategy::Play(c);
}

}  // namespace veka
