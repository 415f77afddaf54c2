#include "autoplay/PlayContext.h"

#include <algorithm>

#include "platform/input/InputSimulator.h"
#include "platform/render/Screen.h"

namespace veka {

namespace {
Vector2 OnScreen(Vector2 p) {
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

void PlayContext::Swipe(Vector2 from, Vector2 to, float seconds) { hand_.Swipe(OnScreen(from), OnScreen(to), seconds); }

void PlayContext::Wait(float seconds) { hand_.Wait(seconds); }

}  // namespace veka
