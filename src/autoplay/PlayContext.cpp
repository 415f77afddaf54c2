/*
 * Turns a strategy's gestures into calls on the input simulator, bringing the points it is given
 * onto the screen first. Only Tap, and the clicks built on it, add the skill's aim error; the
 * other gestures go where they are told.
 */
#include "autoplay/PlayContext.h"

#include <algorithm>
#include <cmath>

#include "platform/input/InputSimulator.h"
#include "platform/render/Screen.h"

namespace veka {

namespace {
Vector2 OnScreen(Vector2 p) {
    // The last pixel is size minus one: on a screen 1920 wide, x = 2000 becomes 1919.
    return {std::clamp(p.x, 0.f, float(Screen::width - 1)), std::clamp(p.y, 0.f, float(Screen::height - 1))};
}
}  // namespace

void PlayContext::Tap(Vector2 point, float errorScale) { hand_.Tap(OnScreen(skill.Miss(point, random, errorScale))); }

bool PlayContext::ClickFirst(std::initializer_list<const char*> names, float errorScale) {
    for (const char* name : names)
        if (auto rect = see.ButtonRect(name)) {
            Click(*rect, errorScale);
            return true;
        }
    return false;
}

void PlayContext::Swipe(Vector2 from, Vector2 to, float seconds) {
    // One change per frame, as a finger moves; the simulator's steps are reserved, so nothing allocates.
    from = OnScreen(from);
    to = OnScreen(to);
    // The fallback avoids dividing by zero. At 1/60 s a frame, 0.1 s gives 6 frames: a press,
    // moves at 1/6 to 5/6 of the way, then the release at `to`.
    const float frame = hand_.frameDelta > 0.f ? hand_.frameDelta : 1.f / 60.f;
    const int frames = std::max(1, int(std::lround(seconds / frame)));
    hand_.Press(0, from);
    for (int k = 1; k < frames; ++k) hand_.Move(0, from + (to - from) * (float(k) / float(frames)));
    hand_.Release(0, to);
}

void PlayContext::Press(Vector2 point) { hand_.Press(0, OnScreen(point)); }

void PlayContext::MoveTo(Vector2 point) { hand_.Move(0, OnScreen(point)); }

void PlayContext::Lift(Vector2 point) { hand_.Release(0, OnScreen(point)); }

void PlayContext::Wait(float seconds) { hand_.Wait(seconds); }

}  // namespace veka
