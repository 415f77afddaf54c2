#include "autoplay/PracticeStrategy.h"

#include "autoplay/PlayContext.h"

namespace veka {

namespace {
constexpr float kLookAgain = 0.1f;
}  // namespace

float PracticeStrategy::Play(PlayContext& c) {
    const int done = c.see.Counter("Hits").value_or(tries_);
    if (done < goal) {
        float busy = 0.f;
        if (swipe_.ThrowAtTarget(c, busy)) {
            ++tries_;
            return busy + c.Reaction();
        }
        if (auto hit = c.see.ButtonRect("Hit")) {
            c.Click(*hit);
            ++tries_;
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
