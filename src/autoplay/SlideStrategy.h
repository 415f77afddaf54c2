#pragma once
#include <vector>

#include "autoplay/Perception.h"
#include "autoplay/Strategy.h"

namespace veka {

/// The sword: a quick slide across shown targets, through the one that will leave the screen first and
/// leading them by what two looks showed of their way. A practised player lines up every target one
/// straight slide can cross, and may hold the slide back while nothing is about to leave, for more to line up.
class SlideStrategy : public Strategy {
public:
    /// Shortest slide, as a fraction of the screen height.
    float length = 0.3f;
    /// Half-width of the band a slide is felt to cross, as a fraction of the screen height.
    float band = 0.035f;
    /// How far a slide runs past its outer targets, as a fraction of the screen height; targets nearer the
    /// screen's edges than this wait to be lined up.
    float overshoot = 0.15f;
    /// Least skill that lines several targets up and waits for them.
    float lineUpSkill = 0.5f;
    /// Targets in one slide a practised player is content with.
    int gather = 3;
    /// While every target stays in view longer than this, a practised player waits for more to line up
    /// (seconds; 0 never waits).
    float holdSeconds = 0.f;

    SlideStrategy();

    const char* name() const override { return "slide"; }
    float Play(PlayContext& context) override;

private:
    struct Seen {
        Vector2 screen{0, 0};
        Vector2 velocity{0, 0};
        /// Seconds until it leaves the screen on its way.
        float leaves = 0.f;
        /// Seen in the look before too, so its way is known.
        bool tracked = false;
    };
    /// Matches this look with the one before; false when there was none just before.
    bool Track(const std::vector<Perception::Target>& targets);
    std::vector<Seen> before_, now_;
    float seenAt_ = -1.f;
};

}  // namespace veka
