#pragma once
#include <optional>
#include <vector>

#include "autoplay/SwipeStrategy.h"

namespace veka {

/// The blowgun: short flicks ending on a target, breath kept for the darts that matter. Guards are read by
/// their pose: a stirring one first, then one waking, then one on patrol; when every guard sleeps, the one
/// asleep the longest is put back to sleep once it has slept `redartSeconds`.
class BlowgunStrategy : public SwipeStrategy {
public:
    /// Below this breath (the gauge's fill), the player rests until it comes back.
    float breathNeeded = 0.2f;
    /// Game seconds a guard is left asleep before a new dart.
    float redartSeconds = 2.f;

    BlowgunStrategy();

    const char* name() const override { return "blowgun"; }
    float Play(PlayContext& context) override;

protected:
    std::optional<size_t> Choose(const std::vector<Perception::Target>& targets) override;

private:
    struct Sleeper {
        Vector2 screen{0, 0};
        float since = 0.f;
        bool seen = false;
    };
    /// Remembers when each sleeping guard (still, so known by its place) was first seen asleep.
    void Remember(const std::vector<Perception::Target>& targets);
    std::vector<Sleeper> sleepers_;
};

}  // namespace veka
