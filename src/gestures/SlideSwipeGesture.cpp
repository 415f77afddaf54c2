/*
 * Turns each frame's touches into start, stop or update calls on the blades. Update counts the
 * strokes and settles on one kind of call for the frame: a beginning outranks an ending, and an
 * ending outranks movement. Stroke i goes to blade i, and an index without a blade is ignored.
 * ApplyBlades keeps the blades beyond maxSwipe inactive, at Start and when the count is set
 * through MaxSwipe.
 */
#include "gestures/SlideSwipeGesture.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace veka {

namespace {
constexpr int kMouseFinger = 0;
bool LoneMouse() { return Input::touchCount() == 1 && Input::GetTouch(0).fingerId == kMouseFinger; }
}  // namespace

void SlideSwipeGesture::MaxSwipe(int value) {
    maxSwipe = value;
    ApplyBlades();
}

void SlideSwipeGesture::ApplyBlades() {
    for (size_t i = 0; i < _bladeGesture.size(); ++i) {
        const bool used = int(i) < maxSwipe;
        if (Component* blade = _bladeGesture[i].component()) {
            // A blade going out of use is stopped while its object is still active, before the
            // deactivation below.
            if (!used && blade->gameObject()->activeSelf()) _bladeGesture[i]->StopCutting();
            blade->gameObject()->SetActive(used);
        }
    }
}

void SlideSwipeGesture::Start() { ApplyBlades(); }

ISlideBlade* SlideSwipeGesture::BladeAt(int id) const {
    if (id < 0 || size_t(id) >= _bladeGesture.size()) return nullptr;
    return _bladeGesture[size_t(id)].Get();
}

int SlideSwipeGesture::StrokeCount() const {
    const int touches = Input::touchCount();
    // A maxSwipe of 1 leaves the pointer alone, and 2 or more adds just one mirror stroke.
    if (mirrorMouse && LoneMouse()) return std::min(maxSwipe, 2);
    return std::min(touches, maxSwipe);
}

Vector3 SlideSwipeGesture::StrokePosition(int i) const {
    if (mirrorMouse && LoneMouse()) {
        const Vector2 p = Input::GetTouch(0).position;
        // On a screen 1920 wide, a pointer at x 500 puts stroke 1 at 1420.
        return i == 0 ? Vector3(p, 0.f) : Vector3(float(Screen::width) - p.x, p.y, 0.f);
    }
    return Vector3(Input::GetTouch(i).position, 0.f);
}

void SlideSwipeGesture::Update() {
    const int n = StrokeCount();
    bool began = false, ended = false, moved = false, still = false;
    for (const Touch& t : Input::touches()) {
        began |= t.phase == TouchPhase::Began;
        ended |= t.phase == TouchPhase::Ended;
        moved |= t.phase == TouchPhase::Moved;
        still |= t.phase == TouchPhase::Stationary;
    }
    // Movement, or a frame without a still finger, restarts the count. At 60 frames a second, 0.08
    // s is reached on the fifth still frame, and the updates then repeat while the finger rests.
    _stillFor = moved || !still ? 0.f : _stillFor + Time::unscaledDeltaTime;
    if (began) {
        for (int i = 0; i < n; ++i) StartTouch(StrokePosition(i), i);
    } else if (ended) {
        for (int i = 0; i < n; ++i) EndTouch(i);
    } else if (moved || _stillFor >= stillSeconds) {
        // A finger held still updates too, so that its blade notices it has stopped and ends the stroke's count.
        for (int i = 0; i < n; ++i) UpdateTouch(StrokePosition(i), i);
    }
}

void SlideSwipeGesture::StartTouch(const Vector3& position, int id) {
    if (ISlideBlade* blade = BladeAt(id)) blade->StartCutting(position);
}

void SlideSwipeGesture::EndTouch(int id) {
    if (ISlideBlade* blade = BladeAt(id)) blade->StopCutting();
}

void SlideSwipeGesture::UpdateTouch(const Vector3& position, int id) {
    if (ISlideBlade* blade = BladeAt(id)) blade->UpdateCut(position);
}

}  // namespace veka
