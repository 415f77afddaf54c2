#pragma once
#include <optional>
#include <string>

#include "autoplay/Perception.h"
#include "autoplay/SkillModel.h"
#include "platform/core/Math.h"
#include "platform/ui/ScreenRect.h"

namespace veka {

class InputSimulator;

/// What a strategy works with: its eyes (`see`), its skill, its dice and a hand that touches the screen
/// through the input simulator, as a finger would.
class PlayContext {
public:
    PlayContext(Perception& see, const SkillModel& skill, AutoplayRandom& random, InputSimulator& hand)
        : see(see), skill(skill), random(random), hand_(hand) {}

    Perception& see;
    const SkillModel& skill;
    AutoplayRandom& random;

    /// A quick tap aimed at `point`, landing off by the aim error times `errorScale`.
    void Tap(Vector2 point, float errorScale = 1.f);
    /// A tap aimed at the middle of `rect`.
    void Click(const ScreenRect& rect, float errorScale = 1.f) { Tap(rect.center(), errorScale); }
    /// Clicks the first shown button among `names`; false when none is shown.
    bool ClickFirst(std::initializer_list<const char*> names, float errorScale = 1.f);
    /// A finger down at `from`, lifted at `to` after `seconds` (no aim error added).
    void Swipe(Vector2 from, Vector2 to, float seconds);
    /// A finger held on the screen: put down, moved one frame at a time, lifted.
    void Press(Vector2 point);
    void MoveTo(Vector2 point);
    void Lift(Vector2 point);
    /// Nothing touched for `seconds` before the next gesture.
    void Wait(float seconds);
    float Reaction() { return skill.ReactionSeconds(random); }

private:
    InputSimulator& hand_;
};

}  // namespace veka
