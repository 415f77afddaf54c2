/*
 * Synthesizes extra touches around the mouse pointer through Input's touch calls. BeginFrame is
 * the per-frame state machine: from None it picks a mode and Begin puts the fingers down, then
 * Follow moves them until the button or touch that started the mode is released. `mode_` and
 * `count_` stay fixed for the whole drag, so the ids put down are the same ones lifted.
 */
#include "gestures/MouseFingers.h"

#include <memory>

#include "platform/input/GestureService.h"
#include "platform/input/Input.h"

namespace veka {

namespace {
constexpr int kLeft = 0, kRight = 1, kMiddle = 2;

const Touch* MouseTouch() {
    for (const Touch& t : Input::touches())
        if (t.fingerId == 0) return &t;
    return nullptr;
}
bool Lifted(const Touch* t) { return !t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled; }
}  // namespace

MouseFingers& MouseFingers::Install(Engine& engine) {
    if (auto* s = engine.GetSystem<MouseFingers>()) return *s;
    return *engine.AddSystem(std::make_unique<MouseFingers>());
}

// Two fingers stand at -0.5 and +0.5 spacings from the pointer, three at -1, 0 and +1. With Shift
// the lent pair takes -1 and +1, leaving the middle to the mouse's own touch.
Vector2 MouseFingers::Place(int index, Vector2 center) const {
    const float spacing = GestureService::UnitsToPixels(spacingUnits);
    // The lent fingers stand in a row whose middle is the pointer, so the swipe's focus stays under it.
    const int fingers = mode_ == Mode::ShiftLeft ? 3 : count_;
    const int slot = mode_ == Mode::ShiftLeft ? (index == 0 ? 0 : 2) : index;
    return center + Vector2((float(slot) - float(fingers - 1) / 2.f) * spacing, 0.f);
}

void MouseFingers::Begin(Mode mode, Vector2 center) {
    mode_ = mode;
    // Shift with the left button lends only two, since the mouse touch is already the third
    // finger.
    count_ = mode == Mode::Middle ? 3 : 2;
    center_ = center;
    for (int i = 0; i < count_; ++i) Input::TouchDown(kFirstId + i, Place(i, center));
}

void MouseFingers::Follow(Vector2 center, bool lift) {
    center_ = center;
    for (int i = 0; i < count_; ++i) {
        if (lift) Input::TouchUp(kFirstId + i, Place(i, center));
        else Input::TouchMove(kFirstId + i, Place(i, center));
    }
    if (lift) {
        mode_ = Mode::None;
        count_ = 0;
    }
}

void MouseFingers::BeginFrame() {
    switch (mode_) {
        case Mode::None: {
            // Checked only while idle, so a drag under way still gets its lift if `users` drops to
            // 0.
            if (users <= 0) return;
            const Touch* mouse = MouseTouch();
            const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
            if (Input::GetMouseButton(kRight) && !Input::GetMouseButton(kLeft)) Begin(Mode::Right, Input::mousePosition());
            else if (Input::GetMouseButton(kMiddle) && !Input::GetMouseButton(kLeft)) Begin(Mode::Middle, Input::mousePosition());
            else if (shift && mouse && mouse->phase == TouchPhase::Began) Begin(Mode::ShiftLeft, mouse->position);
            return;
        }
        case Mode::Right: Follow(Input::mousePosition(), !Input::GetMouseButton(kRight)); return;
        case Mode::Middle: Follow(Input::mousePosition(), !Input::GetMouseButton(kMiddle)); return;
        case Mode::ShiftLeft: {
            const Touch* mouse = MouseTouch();
            // If the mouse touch has vanished, the fingers lift at the last known centre.
            Follow(mouse ? mouse->position : center_, Lifted(mouse));
            return;
        }
    }
}

}  // namespace veka
