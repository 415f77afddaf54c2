#pragma once
#include <cstdint>

#include "platform/core/Math.h"

namespace veka {

/// The autoplayer's own random numbers (never the game's generator, so that a replay without the
/// autoplayer draws the same numbers as the run it recorded).
class AutoplayRandom {
public:
    explicit AutoplayRandom(uint64_t seed) : state_(seed ^ 0x5EEDA070B1A7E5ull) {}
    /// Uniform in [0, 1).
    float Uniform();
    /// Normal, mean 0 and deviation 1.
    float Normal();

private:
    uint64_t Next();
    uint64_t state_;
};

/// How well the autoplayer plays, from 0 (badly) to 1 (well): how long it takes to react and how far
/// its touches land from where it aims.
class SkillModel {
public:
    explicit SkillModel(float skill);
    float skill() const { return skill_; }

    /// Seconds between seeing and acting.
    float ReactionSeconds(AutoplayRandom& random) const;
    /// What the player expects of their own reaction, seconds.
    float MeanReactionSeconds() const;
    /// Standard deviation of a touch around its aim, pixels on the current screen.
    float AimErrorPixels() const;
    /// How far a deliberate act (letting go of the bow at a mark) lands from its moment, seconds, drawn.
    float TimingErrorSeconds(AutoplayRandom& random) const;
    /// Seconds a swipe or slide lasts.
    float GestureSeconds() const;
    /// `aim` moved by a random aim error, scaled by `scale` (menus are aimed at more carefully).
    Vector2 Miss(Vector2 aim, AutoplayRandom& random, float scale = 1.f) const;

private:
    float skill_;
};

}  // namespace veka
