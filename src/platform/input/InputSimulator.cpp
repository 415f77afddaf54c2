/*
 * Plays scripted gestures into Input. The gesture methods turn each gesture into steps tied to
 * frame numbers and append them to steps_; nothing reaches Input until BeginFrame plays the steps
 * that are due. frame_ is the next frame to play, next_ the first step not yet played, and end_
 * the frame just past what has been scheduled.
 */
#include "platform/input/InputSimulator.h"

#include <algorithm>
#include <cmath>

namespace veka {

InputSimulator::InputSimulator() {
    steps_.reserve(512);
    // This also drops Input's listener, so a recorder must be installed after the simulator to
    // hear its input.
    Input::Reset();
}

InputSimulator& InputSimulator::Install(Engine& engine) {
    if (auto* s = engine.GetSystem<InputSimulator>()) return *s;
    return *engine.AddSystem(std::make_unique<InputSimulator>());
}

// Rounds to the nearest frame: 0.25 s at a frameDelta of 1/60 gives 15. The minimum of 1 keeps the
// divisions by this count valid and puts a lift at least one frame after its press.
int InputSimulator::Frames(float seconds) const {
    const float dt = frameDelta > 0.f ? frameDelta : 1.f / 60.f;
    return std::max(1, int(std::lround(seconds / dt)));
}

void InputSimulator::Add(int64_t frame, Kind kind, int fingerId, Vector2 position, KeyCode key) {
    steps_.push_back(Step{frame, kind, fingerId, position, key});
    end_ = std::max(end_, frame + 1);
    sameFrame_ = false;
}

void InputSimulator::Press(int fingerId, Vector2 position) { Add(Cursor(), Kind::Down, fingerId, position); }
void InputSimulator::Move(int fingerId, Vector2 position) { Add(Cursor(), Kind::Move, fingerId, position); }
void InputSimulator::Release(int fingerId, Vector2 position) { Add(Cursor(), Kind::Up, fingerId, position); }
void InputSimulator::Cancel(int fingerId, Vector2 position) { Add(Cursor(), Kind::Cancel, fingerId, position); }
void InputSimulator::Wheel(Vector2 delta) { Add(Cursor(), Kind::Wheel, 0, delta); }
void InputSimulator::Key(KeyCode key, bool down) { Add(Cursor(), down ? Kind::KeyDown : Kind::KeyUp, 0, {0, 0}, key); }

void InputSimulator::Wait(float seconds) { WaitFrames(Frames(seconds)); }
void InputSimulator::WaitFrames(int frames) {
    end_ = Cursor() + std::max(0, frames);
    sameFrame_ = false;
}

void InputSimulator::Swipe(Vector2 from, Vector2 to, float seconds, int fingerId) {
    MultiSwipe({from}, to - from, seconds);
    // MultiSwipe numbers its fingers from 0, so the steps just added are relabelled. One finger
    // makes one press and n further steps: 6 frames give 7 steps at the end of steps_.
    if (fingerId != 0)
        for (auto it = steps_.end() - std::ptrdiff_t(Frames(seconds) + 1); it != steps_.end(); ++it) it->fingerId = fingerId;
}

void InputSimulator::MultiSwipe(const std::vector<Vector2>& starts, Vector2 delta, float seconds) {
    // Read once, because Add moves end_ and clears sameFrame_; the fingers then share the same
    // frames.
    const int64_t start = Cursor();
    const int n = Frames(seconds);
    for (size_t f = 0; f < starts.size(); ++f) Add(start, Kind::Down, int(f), starts[f]);
    // The last step is the lift, at exactly starts[f] + delta. With n = 4 there are moves at 1/4,
    // 1/2 and 3/4 of the way; with n = 1 there is no move at all.
    for (int k = 1; k <= n; ++k) {
        const float t = float(k) / float(n);
        for (size_t f = 0; f < starts.size(); ++f)
            Add(start + k, k == n ? Kind::Up : Kind::Move, int(f), starts[f] + delta * t);
    }
}

void InputSimulator::Tap(Vector2 position, int count, float interval, int fingerId) {
    for (int i = 0; i < count; ++i) {
        if (i > 0) Wait(interval);
        const int64_t at = Cursor();
        Add(at, Kind::Down, fingerId, position);
        Add(at + 1, Kind::Up, fingerId, position);
    }
}

void InputSimulator::Pinch(Vector2 center, float startDistance, float endDistance, float seconds, float angleDegrees) {
    const Vector2 axis(std::cos(glm::radians(angleDegrees)), std::sin(glm::radians(angleDegrees)));
    const int64_t start = Cursor();
    const int n = Frames(seconds);
    Add(start, Kind::Down, 0, center - axis * (startDistance * 0.5f));
    Add(start, Kind::Down, 1, center + axis * (startDistance * 0.5f));
    for (int k = 1; k <= n; ++k) {
        // The distance changes evenly and each finger takes half of it: from 100 to 200 in 4
        // frames, the first move gives 125, or 62.5 on each side of the center.
        const float d = startDistance + (endDistance - startDistance) * float(k) / float(n);
        Add(start + k, Kind::Move, 0, center - axis * (d * 0.5f));
        Add(start + k, Kind::Move, 1, center + axis * (d * 0.5f));
    }
    // The fingers lift one frame after the last move, so the full end distance is seen while both
    // are still down.
    Add(start + n + 1, Kind::Up, 0, center - axis * (endDistance * 0.5f));
    Add(start + n + 1, Kind::Up, 1, center + axis * (endDistance * 0.5f));
}

void InputSimulator::Draw(const std::vector<Vector2>& points, int fingerId) {
    if (points.empty()) return;
    const int64_t start = Cursor();
    Add(start, Kind::Down, fingerId, points.front());
    // One point per frame: three points press at start, move at start + 1 and start + 2, and lift
    // at start + 3 on the last point.
    for (size_t i = 1; i < points.size(); ++i) Add(start + int64_t(i), Kind::Move, fingerId, points[i]);
    Add(start + int64_t(points.size()), Kind::Up, fingerId, points.back());
}

void InputSimulator::Clear() {
    steps_.clear();
    next_ = 0;
    // Later gestures no longer wait for the dropped ones. Input is untouched, so a finger already
    // pressed stays down until a release is fed.
    end_ = frame_;
    sameFrame_ = false;
}

void InputSimulator::BeginFrame() {
    Input::BeginFrame();
    // Steps play in the order they were added, and one of a later frame holds back those behind
    // it. A step whose frame has already passed plays now.
    while (next_ < steps_.size() && steps_[next_].frame <= frame_) {
        const Step& s = steps_[next_++];
        switch (s.kind) {
            case Kind::Down: Input::TouchDown(s.fingerId, s.position); break;
            case Kind::Move: Input::TouchMove(s.fingerId, s.position); break;
            case Kind::Up: Input::TouchUp(s.fingerId, s.position); break;
            case Kind::Cancel: Input::TouchUp(s.fingerId, s.position, true); break;
            case Kind::KeyDown: Input::Key(s.key, true); break;
            case Kind::KeyUp: Input::Key(s.key, false); break;
            case Kind::Wheel: Input::MouseWheel(s.position); break;
        }
    }
    if (next_ == steps_.size() && next_ > 0) {
        steps_.clear();  // keeps the capacity
        next_ = 0;
    }
    ++frame_;
}

}  // namespace veka
