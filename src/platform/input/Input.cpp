/*
 * Keeps the input state in static members and updates it as a feeder reports changes. BeginFrame
 * ages the touches left from the last frame, takes a snapshot of them and clears the one-frame
 * flags; the feeding calls then build on that. A touch call becomes a TouchEvent, which Record
 * passes to the listener, stores in the event list and applies to the touch set. Mouse buttons and
 * keys pair a held state with down and up flags that mark its changes.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/input/InputListener.h"

namespace veka {

namespace {
// Room for a busy frame's changes (moves of one finger in a row share one entry).
constexpr size_t kEventCapacity = 256;
constexpr size_t kTouchCapacity = Input::kMaxTouches;

Touch* Find(std::vector<Touch>& touches, int fingerId) {
    for (auto& t : touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool Lifted(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }
}  // namespace

void Input::AgeTouches(std::vector<Touch>& touches, float deltaTime) {
    // Lifted touches go here rather than at the lift, so they stay visible for the rest of the
    // frame they ended in.
    std::erase_if(touches, Lifted);
    for (auto& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
        t.deltaTime = deltaTime;
    }
}

void Input::ApplyTouchEvent(std::vector<Touch>& touches, const TouchEvent& e) {
    Touch* t = Find(touches, e.fingerId);
    if (e.phase == TouchPhase::Began) {
        // A press beyond the cap is dropped; a finger already in the set needs no new slot and
        // passes.
        if (!t && touches.size() >= kMaxTouches) return;
        if (!t) {
            touches.push_back(Touch{e.fingerId, e.position, {0, 0}, 0.f, TouchPhase::Began, 1});
        } else if (Lifted(*t)) {  // lifted and pressed again: the new press
            *t = Touch{e.fingerId, e.position, {0, 0}, 0.f, TouchPhase::Began, 1};
        } else {
            // A second press of a finger still held updates its position but leaves its phase and
            // delta alone.
            t->position = e.position;
        }
        return;
    }
    if (!t || Lifted(*t)) return;
    // Adds up over the frame's changes: x going 10, 14, 20 gives 4 + 6 = 10.
    t->deltaPosition += e.position - t->position;
    t->position = e.position;
    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) t->phase = e.phase;
    // A touch that began this frame stays Began; its movement shows next frame.
    else if (t->phase != TouchPhase::Began && t->deltaPosition != Vector2(0, 0)) t->phase = TouchPhase::Moved;
}

bool Input::HidesChange(const std::vector<Touch>& touches, const TouchEvent& e) {
    for (const Touch& t : touches)
        if (t.fingerId == e.fingerId) {
            // ApplyTouchEvent would overwrite the lifted touch with a fresh Began one, and the
            // lift could no longer be seen.
            if (e.phase == TouchPhase::Began) return Lifted(t);
            return t.phase == TouchPhase::Began && (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled);
        }
    return false;
}

void Input::BeginFrame() {
    if (listener_) listener_->OnBeginFrame();
    if (events_.capacity() < kEventCapacity) events_.reserve(kEventCapacity);
    if (touches_.capacity() < kTouchCapacity) touches_.reserve(kTouchCapacity);
    if (frameStart_.capacity() < kTouchCapacity) frameStart_.reserve(kTouchCapacity);
    AgeTouches(touches_, Time::unscaledDeltaTime);
    // Copied after ageing, so the snapshot holds no lifted touches and its phases are all
    // Stationary.
    frameStart_ = touches_;
    events_.clear();
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    mouseScroll_ = {0, 0};
    keyDown_.fill(false);
    keyUp_.fill(false);
}

void Input::Record(const TouchEvent& e) {
    // The same test as in ApplyTouchEvent, made early so that a dropped press reaches neither the
    // listener nor the event list. Touches lifted this frame keep their slots until the next
    // BeginFrame.
    if (e.phase == TouchPhase::Began && touches_.size() >= kMaxTouches && !Find(touches_, e.fingerId)) return;
    if (listener_) listener_->OnTouch(e);
    // Moves of one finger in a row: only the last position counts.
    if (e.phase == TouchPhase::Moved && !events_.empty() && events_.back().phase == TouchPhase::Moved &&
        events_.back().fingerId == e.fingerId)
        events_.back().position = e.position;
    else
        events_.push_back(e);
    ApplyTouchEvent(touches_, e);
}

void Input::TouchDown(int fingerId, Vector2 position) { Record({fingerId, TouchPhase::Began, position}); }
void Input::TouchMove(int fingerId, Vector2 position) { Record({fingerId, TouchPhase::Moved, position}); }
void Input::TouchUp(int fingerId, Vector2 position, bool canceled) {
    Record({fingerId, canceled ? TouchPhase::Canceled : TouchPhase::Ended, position});
}

void Input::SetMousePosition(Vector2 position) {
    if (listener_) listener_->OnMousePosition(position);
    mousePosition_ = position;
}

void Input::MouseButton(int button, bool down) {
    if (!InRange(button)) return;
    if (listener_) listener_->OnMouseButton(button, down);
    const size_t b = size_t(button);
    // Both flags compare with the old held state, so that is written last. A repeated down raises
    // no second flag; a press and release within one frame leave both flags set.
    if (down && !mouseHeld_[b]) mouseDown_[b] = true;
    if (!down && mouseHeld_[b]) mouseUp_[b] = true;
    mouseHeld_[b] = down;
}

void Input::Key(KeyCode key, bool down) {
    const size_t k = size_t(key);
    if (listener_) listener_->OnKey(key, down);
    if (down && !keyHeld_[k]) keyDown_[k] = true;
    if (!down && keyHeld_[k]) keyUp_[k] = true;
    keyHeld_[k] = down;
}

void Input::Reset() {
    listener_ = nullptr;
    touches_.clear();
    frameStart_.clear();
    events_.clear();
    mousePosition_ = {0, 0};
    mouseScroll_ = {0, 0};
    mouseHeld_.fill(false);
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    keyHeld_.fill(false);
    keyDown_.fill(false);
    keyUp_.fill(false);
}

}  // namespace veka
