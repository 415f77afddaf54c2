#include "platform/input/Input.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace veka {

void Input::BeginFrame() {
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
        t.deltaTime = Time::unscaledDeltaTime;
    }
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    keyDown_.fill(false);
    keyUp_.fill(false);
}

Touch* Input::Find(int fingerId) {
    for (auto& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void Input::TouchDown(int fingerId, Vector2 position) {
    if (Touch* t = Find(fingerId)) {
        t->position = position;
        return;
    }
    touches_.push_back(Touch{fingerId, position, {0, 0}, 0.f, TouchPhase::Began, 1});
}

void Input::TouchMove(int fingerId, Vector2 position) {
    Touch* t = Find(fingerId);
    if (!t) return;
    t->deltaPosition += position - t->position;
    t->position = position;
    // A touch that began this frame stays Began; its movement shows next frame.
    if (t->phase != TouchPhase::Began && t->deltaPosition != Vector2(0, 0)) t->phase = TouchPhase::Moved;
}

void Input::TouchUp(int fingerId, Vector2 position, bool canceled) {
    Touch* t = Find(fingerId);
    if (!t) return;
    t->deltaPosition += position - t->position;
    t->position = position;
    t->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
}

void Input::MouseButton(int button, bool down) {
    if (!InRange(button)) return;
    const size_t b = size_t(button);
    if (down && !mouseHeld_[b]) mouseDown_[b] = true;
    if (!down && mouseHeld_[b]) mouseUp_[b] = true;
    mouseHeld_[b] = down;
}

void Input::Key(KeyCode key, bool down) {
    const size_t k = size_t(key);
    if (down && !keyHeld_[k]) keyDown_[k] = true;
    if (!down && keyHeld_[k]) keyUp_[k] = true;
    keyHeld_[k] = down;
}

void Input::Reset() {
    touches_.clear();
    mousePosition_ = {0, 0};
    mouseHeld_.fill(false);
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    keyHeld_.fill(false);
    keyDown_.fill(false);
    keyUp_.fill(false);
}

}  // namespace veka
