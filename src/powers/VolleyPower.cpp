/*
 * Fires shots at randomly drawn visible targets from a routine, then waits and ends the volley.
 * Subclasses supply the shot count and the shot itself.
 */
#include "powers/VolleyPower.h"

#include "platform/core/Transform.h"
#include "platform/services/Random.h"

namespace veka {

namespace {
constexpr float kEndWait = 0.5f;
constexpr size_t kReserved = 32;
}  // namespace

void VolleyPower::Awake() {
    copy_.reserve(kReserved);
    candidates_.reserve(kReserved);
}

void VolleyPower::StartVolley() { StartRoutine(Volley()); }

Routine VolleyPower::Volley() {
    // The routine works on a snapshot, so points registered or removed during its waits do not
    // shift the indices in use.
    copy_.assign(_targets.begin(), _targets.end());
    candidates_.clear();
    for (int i = 0; i < int(copy_.size()); ++i) candidates_.push_back(i);
    int shots = 0;
    const int n = int(copy_.size());
    // Each try removes one candidate, so no entry is drawn twice; six shots wanted with four
    // points gives at most four.
    for (int tries = 0; shots < VolleySize() && tries < n; ++tries) {
        const int drawn = Random::Range(0, int(candidates_.size()));
        const int v = candidates_[size_t(drawn)];
        candidates_.erase(candidates_.begin() + drawn);
        Transform* target = copy_[size_t(v)].Get();
        if (!Visible(target)) continue;
        // Shots are `secondBetweenThrow` apart; the last is followed by the end wait only.
        if (shots > 0) {
            co_await WaitSeconds(secondBetweenThrow);
            if (!Visible(target)) continue;
        }
        FireShot(*target);
        ++shots;
    }
    co_await WaitSeconds(kEndWait);
    EndVolley();
}

}  // namespace veka
