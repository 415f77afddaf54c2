/*
 * Plays the practice room step by step, each call doing at most one action and returning the
 * seconds until the next look.
 */
#include "autoplay/PracticeStrategy.h"

#include "autoplay/PlayContext.h"

namespace veka {

namespace {
constexpr float kLookAgain = 0.1f;
}  // namespace

float PracticeStrategy::Play(PlayContext& c) {
    float busy = 0.f;
    if (throws_ < goal) {
        switch (swipe_.ThrowAtTarget(c, busy)) {
            case SwipeStrategy::Look::watching: return busy;
            case SwipeStrategy::Look::thrown: ++throws_; return busy + c.Reaction();
            case SwipeStrategy::Look::nothing: break;
        }
        // One throw proves the room has targets, so an empty look means waiting, not turning to
        // the "Hit" button.
        if (throws_ > 0) return kLookAgain;  // between two waves of targets
    }
    // With a goal of 10, a counter reading "09 / 10" gives 9 and asks for one more press.
    if (throws_ == 0 && c.see.Counter("Hits").value_or(presses_) < goal) {
        if (auto hit = c.see.ButtonRect("Hit")) {
            c.Click(*hit);
            ++presses_;
            return c.Reaction();
        }
        return kLookAgain;
    }
    if (auto win = c.see.ButtonRect("Win")) {
        c.Click(*win);
        return c.Reaction();
    }
    return swipe_.Play(c);
}

}  // namespace veka
