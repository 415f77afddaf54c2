#include "autoplay/SlideStrategy.h"

#include <algorithm>
#include <cmath>

#include "autoplay/PlayContext.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"

namespace veka {

namespace {
constexpr float kLookAgain = 0.1f;
// A second look this soon tells which way the targets move.
constexpr float kSecondLook = 0.05f;
// Older looks tell nothing of where a target goes now.
constexpr float kStaleLook = 0.5f;
// Farther than this from where it was, a target seen again is another one, as a fraction of the screen height.
constexpr float kSameTarget = 0.08f;
constexpr size_t kRemembered = 64;
constexpr float kNever = 1e9f;
// The finger lands about a frame after the slide is decided.
constexpr float kTouchDelay = 1.f / 60.f;

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Seconds until a point moving at `v` leaves the screen.
float LeavesIn(Vector2 p, Vector2 v) {
    float t = kNever;
    if (v.x < 0.f) t = std::min(t, p.x / -v.x);
    if (v.x > 0.f) t = std::min(t, (float(Screen::width) - p.x) / v.x);
    if (v.y < 0.f) t = std::min(t, p.y / -v.y);
    if (v.y > 0.f) t = std::min(t, (float(Screen::height) - p.y) / v.y);
    return std::max(t, 0.f);
}

// Cuts the segment to the screen, keeping its direction (a finger cannot slide off the glass).
void KeepOnScreen(Vector2& from, Vector2& to) {
    const Vector2 lo(1.f, 1.f), hi(float(Screen::width) - 2.f, float(Screen::height) - 2.f);
    const Vector2 d = to - from;
    float t0 = 0.f, t1 = 1.f;
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(d[axis]) < 1e-6f) {
            if (from[axis] < lo[axis] || from[axis] > hi[axis]) return;
            continue;
        }
        float a = (lo[axis] - from[axis]) / d[axis], b = (hi[axis] - from[axis]) / d[axis];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    }
    if (t0 >= t1) return;
    const Vector2 start = from;
    from = start + d * t0;
    to = start + d * t1;
}
}  // namespace

SlideStrategy::SlideStrategy() {
    before_.reserve(kRemembered);
    now_.reserve(kRemembered);
}

bool SlideStrategy::Track(const std::vector<Perception::Target>& targets) {
    const float now = Time::time;
    const float elapsed = now - seenAt_;
    const bool fresh = seenAt_ >= 0.f && elapsed > 0.f && elapsed < kStaleLook;
    const float same = kSameTarget * float(Screen::height);
    now_.clear();
    for (const Perception::Target& t : targets) {
        if (now_.size() >= kRemembered) break;
        Seen seen{t.screen, Vector2(0, 0), kNever, false};
        float best = same;
        if (fresh)
            for (const Seen& b : before_) {
                const float d = glm::length(b.screen - t.screen);
                if (d > best) continue;
                best = d;
                seen.velocity = (t.screen - b.screen) / elapsed;
                seen.tracked = true;
            }
        seen.leaves = LeavesIn(seen.screen, seen.velocity);
        now_.push_back(seen);
    }
    std::swap(before_, now_);
    seenAt_ = now;
    return fresh;
}

float SlideStrategy::Play(PlayContext& c) {
    const auto& targets = c.see.VisibleTargets();
    if (targets.empty()) return kLookAgain;
    if (!Track(targets)) return kSecondLook;
    const std::vector<Seen>& seen = before_;  // this look, once tracked
    const float h = float(Screen::height);

    size_t anchor = 0;
    for (size_t i = 1; i < seen.size(); ++i)
        if (seen[i].leaves < seen[anchor].leaves) anchor = i;
    const Vector2 a = seen[anchor].screen;

    // The straight slide through the anchor that crosses the most targets (the shortest among equals). Only
    // targets seen moving and far enough from the edges to slide out of again are lined up.
    int count = 1;
    Vector2 dir(0, 0);
    float lo = 0.f, hi = 0.f;
    Vector2 velocity = seen[anchor].velocity;
    const bool practised = c.skill.skill() >= lineUpSkill;
    const float margin = overshoot * h;
    auto reachable = [&](const Seen& k) {
        return k.tracked && k.screen.x > margin && k.screen.y > margin && k.screen.x < float(Screen::width) - margin &&
               k.screen.y < h - margin;
    };
    if (practised && reachable(seen[anchor]))
        for (size_t j = 0; j < seen.size(); ++j) {
            const Vector2 d = seen[j].screen - a;
            if (j == anchor || !reachable(seen[j]) || glm::length(d) < 1.f) continue;
            const Vector2 u = glm::normalize(d);
            int n = 0;
            float sLo = 0.f, sHi = 0.f;
            Vector2 vSum(0, 0);
            for (const Seen& k : seen) {
                const Vector2 r = k.screen - a;
                if (!reachable(k) || std::abs(Cross(u, r)) > band * h) continue;
                const float s = glm::dot(u, r);
                sLo = std::min(sLo, s);
                sHi = std::max(sHi, s);
                vSum += k.velocity;
                ++n;
            }
            if (n > count || (n == count && n > 1 && sHi - sLo < hi - lo)) {
                count = n;
                dir = u;
                lo = sLo;
                hi = sHi;
                velocity = vSum / float(n);
            }
        }
    if (practised && holdSeconds > 0.f && count < gather) {
        if (seen[anchor].leaves > holdSeconds) return kLookAgain;
        // Too late to wait: the one about to go is cut alone, across its way, leaving the others to line up.
        count = 1;
        lo = hi = 0.f;
        velocity = seen[anchor].velocity;
    }

    if (count == 1) {
        const float speed = glm::length(velocity);
        const float angle = 6.2831853f * c.random.Uniform();
        dir = practised && speed > 0.f ? Vector2(-velocity.y, velocity.x) / speed
                                       : Vector2(std::cos(angle), std::sin(angle));
    }
    // The blade cuts what it leaves: the slide runs well past its outer targets on both sides.
    const float extra = std::max(overshoot * h, 0.5f * (length * h - (hi - lo)));
    const Vector2 aim = c.skill.Miss(a, c.random) - a;
    Vector2 from = a + aim + dir * (lo - extra);
    Vector2 to = a + aim + dir * (hi + extra);
    // As fast a finger on a long slide as on a short one.
    const float seconds = c.skill.GestureSeconds() * 0.6f * std::max(1.f, glm::length(to - from) / (length * h));
    // The finger lifts where its last move took it, one frame's step short of the end.
    const float steps = std::max(1.f, std::round(seconds / kTouchDelay));
    to += (to - from) / steps;
    from += velocity * kTouchDelay;
    to += velocity * (kTouchDelay + seconds);
    KeepOnScreen(from, to);
    c.Swipe(from, to, seconds);
    seenAt_ = -1.f;
    return seconds + c.Reaction();
}

}  // namespace veka
