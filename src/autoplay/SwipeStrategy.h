#pragma once
#include <optional>
#include <vector>

#include "autoplay/Perception.h"
#include "autoplay/Strategy.h"

namespace veka {

/// Throwing weapons (shuriken, kunai, blowgun): an upward flick from the bottom of the screen ending on a
/// shown target, leading a moving one by what two looks showed of its way; a target is thrown at again only
/// once the weapon already sent at it should have struck.
class SwipeStrategy : public Strategy {
public:
    /// Where flicks start, as a fraction of the screen height.
    float startHeight = 0.08f;
    /// Shortest flick, as a fraction of the screen height.
    float minimumLength = 0.12f;
    /// How fast the player feels the weapon flies, world units per second.
    float flightSpeed = 20.f;
    /// Where a flick starts below its aim, as a fraction of the screen height (0: at `startHeight`).
    float startBelow = 0.f;
    /// Taps the target instead of flicking at it (the player's tap-to-throw setting).
    bool tapToThrow = false;

    /// What a look at the targets led to.
    enum class Look { nothing, watching, thrown };

    SwipeStrategy();

    const char* name() const override { return "swipe"; }
    float Play(PlayContext& context) override;
    /// Throws at the nearest shown target once it has been seen twice; `busySeconds` is how long the hand or
    /// the eye is taken.
    Look ThrowAtTarget(PlayContext& context, float& busySeconds);

protected:
    /// The shown target to throw at (an index into `targets`, never empty), or none to hold the throw: the
    /// nearest one that no weapon is on its way to.
    virtual std::optional<size_t> Choose(const std::vector<Perception::Target>& targets);
    /// Whether a weapon thrown earlier is still on its way to `target` (where that target was led to be now).
    bool OnItsWay(const Perception::Target& target) const;

private:
    /// A weapon in flight as the player follows it: at whom it went and when it should get there.
    struct Thrown {
        Vector2 screen{0, 0};
        Vector2 velocity{0, 0};
        float at = 0.f;
        float until = 0.f;
    };
    void RememberThrow(const Perception::Target& target, Vector2 velocity, float flightSeconds);
    /// Matches `chosen` with the last look; false when it was not seen just before.
    bool Track(const std::vector<Perception::Target>& targets, const Perception::Target& chosen, Vector2& velocity);
    std::vector<Perception::Target> seen_;
    float seenAt_ = -1.f;
    std::vector<Thrown> thrown_;
};

}  // namespace veka
