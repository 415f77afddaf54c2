#include "autoplay/BowStrategy.h"

#include <algorithm>
#include <cmath>

#include "autoplay/PlayContext.h"
#include "platform/input/InputSimulator.h"
#include "platform/render/Screen.h"

namespace veka {

namespace {
constexpr float kLookAgain = 0.1f;
constexpr float kFrame = 1.f / 60.f;
constexpr int kGaugeLag = 3;
// A finger lets go this long after the player means to: the player lets go that much early.
constexpr float kReleaseLatency = 0.1f;
}  // namespace

float BowStrategy::Play(PlayContext& c) {
    const auto panel = c.see.ElementRect(drawPanel);
    const auto fill = c.see.Gauge(drawGauge);
    const auto cross = c.see.ElementRect(aimCross);
    if (!panel || !fill || !cross) {
        phase_ = Phase::aim;
        return fallback_.Play(c);
    }
    const float h = float(Screen::height);
    const auto& targets = c.see.VisibleTargets();
    switch (phase_) {
        case Phase::aim:
            if (targets.empty()) return kLookAgain;
            c.Tap(targets.front().screen);
            phase_ = Phase::lock;
            lockWaited_ = 0.f;
            return c.Reaction();
        case Phase::lock: {
            const Vector2 at = cross->center();
            const bool onIt = std::any_of(targets.begin(), targets.end(), [&](const Perception::Target& t) {
                return glm::length(t.screen - at) <= onTarget * h;
            });
            if (!onIt) {
                lockWaited_ += kLookAgain;
                if (lockWaited_ > lockPatience) phase_ = Phase::aim;
                return kLookAgain;
            }
            finger_ = panel->center();
            if (holdFree_) c.Tap(finger_, 0.f);
            else c.Press(finger_);
            lastFill_ = 0.f;
            drawFrames_ = 0;
            phase_ = Phase::draw;
            return 0.f;
        }
        case Phase::draw: return Draw(c, *fill, 0.5f * cross->center().y / h);
    }
    return kLookAgain;
}

float BowStrategy::Draw(PlayContext& c, float fill, float wantedFill) {
    const float step = drawSpeed * float(Screen::height) * kFrame;
    // How fast the gauge rises, seen between two frames; the release is planned the finger's latency ahead,
    // and lands off its moment by the player's timing error. The gauge answers the finger a couple of
    // frames after it lands.
    const bool answering = ++drawFrames_ > kGaugeLag;
    const float rising = answering ? std::max(0.f, fill - lastFill_) / kFrame : 0.f;
    lastFill_ = fill;
    const bool enough = answering && (fill >= 1.f || fill + rising * kReleaseLatency >= wantedFill);
    if (holdFree_) {
        if (!enough) return 0.f;
        c.Wait(kReleaseLatency + c.skill.TimingErrorSeconds(c.random));
        c.Tap(finger_, 0.f);
        phase_ = Phase::aim;
        return c.Reaction();
    }
    if (!enough) {
        finger_.y -= step;
        c.MoveTo(finger_);
        return 0.f;
    }
    // The finger goes on drawing until the decision reaches it.
    const float late = kReleaseLatency + c.skill.TimingErrorSeconds(c.random);
    const int frames = std::max(1, int(std::lround(late / kFrame)));
    for (int k = 0; k < frames; ++k) {
        finger_.y -= step;
        c.MoveTo(finger_);
    }
    c.Lift(finger_);
    phase_ = Phase::aim;
    return c.Reaction();
}

}  // namespace veka
