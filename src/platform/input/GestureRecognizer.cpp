/*
 * Follows the touches of one gesture and reduces them to a mean position, its movement and its
 * velocity. Process updates known touches, admits new ones, refreshes those values and then calls
 * the derived class through OnFrame. The derived class answers with SetState, MarkStart and
 * WaitForRelease. After WaitForRelease the tracked fingers are still followed, but none can join
 * and OnFrame stays silent until all have lifted.
 */
#include "platform/input/GestureRecognizer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace veka {

namespace {
// Velocity is measured over about this much recent time.
constexpr double kVelocityWindow = 0.1;
}

GestureRecognizer::GestureRecognizer() { tracked_.reserve(10); }
GestureRecognizer::~GestureRecognizer() = default;

// Zeroing sampleCount_ is enough to forget old samples, because SampleVelocity looks back no
// further than that count.
void GestureRecognizer::Reset() {
    tracked_.clear();
    state_ = GestureRecognizerState::Possible;
    started_ = false;
    waitRelease_ = false;
    sampleCount_ = 0;
    delta_ = velocity_ = {0, 0};
}

bool GestureRecognizer::AcceptsAt(Vector2 position) const {
    const GameObject* v = view.Get();
    if (!v) return true;
    return v->activeInHierarchy() && RectTransform::ScreenRectOf(*v).Contains(position);
}

// The state is stored before the callback, so a listener that reads state() sees the new one.
void GestureRecognizer::SetState(GestureRecognizerState s) {
    if (s == state_ && s != GestureRecognizerState::Executing) return;
    state_ = s;
    if (stateUpdated) stateUpdated(*this);
}

// Copies focus_, so it must run after Process has computed it, as is the case inside OnFrame. One
// sample gives no velocity yet.
void GestureRecognizer::MarkStart(double now) {
    started_ = true;
    startTime_ = now;
    startFocus_ = focus_;
    sampleCount_ = 0;
    SampleVelocity(now);
}

void GestureRecognizer::SampleVelocity(double now) {
    samples_[size_t(sampleHead_)] = Sample{now, focus_};
    sampleHead_ = (sampleHead_ + 1) % int(samples_.size());
    sampleCount_ = std::min(sampleCount_ + 1, int(samples_.size()));
    // The oldest sample within the window (at least the previous one).
    const Sample& newest = samples_[size_t((sampleHead_ + int(samples_.size()) - 1) % int(samples_.size()))];
    // Walks back from the previous sample. With times 0.05, 0.09 and 0.16, the sample at 0.09 is
    // taken and 0.05 is rejected as 0.11 old; a focus moving 35 pixels over those 0.07 seconds
    // gives 500 pixels per second. The previous sample counts even when a slow frame puts it
    // outside the window.
    const Sample* oldest = nullptr;
    for (int k = 2; k <= sampleCount_; ++k) {
        const Sample& s = samples_[size_t((sampleHead_ + int(samples_.size()) - k) % int(samples_.size()))];
        if (oldest && newest.time - s.time > kVelocityWindow) break;
        oldest = &s;
    }
    // Passes within one frame share the same time, so this also prevents a division by zero.
    if (!oldest || newest.time <= oldest->time) {
        velocity_ = {0, 0};
        return;
    }
    velocity_ = (newest.focus - oldest->focus) / float(newest.time - oldest->time);
}

void GestureRecognizer::Process(const std::vector<Touch>& touches, double now) {
    if (!enabled) return;
    // Touches that lifted last frame go.
    std::erase_if(tracked_, [](const GestureTouch& t) { return t.ending(); });
    // A lifted touch stays tracked for the call that reports it, so the return to Possible comes
    // on a later call.
    if (tracked_.empty() && waitRelease_) {
        waitRelease_ = false;
        started_ = false;
        sampleCount_ = 0;
        SetState(GestureRecognizerState::Possible);
    }

    Frame f;
    f.now = now;
    for (auto& g : tracked_) {
        bool present = false;
        for (const Touch& t : touches)
            if (t.fingerId == g.id) {
                present = true;
                g.previousPosition = g.position;
                g.position = t.position;
                g.phase = t.phase;
                // A lift can carry a last movement; counting it as moved lets OnFrame use the
                // final position.
                f.moved |= t.phase == TouchPhase::Moved || (g.ending() && t.deltaPosition != Vector2(0, 0));
                f.ended |= g.ending();
            }
        if (!present) {  // vanished without a lift: treat as cancelled
            g.previousPosition = g.position;
            g.phase = TouchPhase::Canceled;
            f.ended = true;
        }
    }
    if (!waitRelease_)
        for (const Touch& t : touches) {
            // Joining is possible only as a finger goes down, so one that slides into the view
            // later is ignored.
            if (t.phase != TouchPhase::Began || int(tracked_.size()) >= maximumNumberOfTouches) continue;
            bool known = false;
            for (const auto& g : tracked_) known |= g.id == t.fingerId;
            if (known || !AcceptsAt(t.position)) continue;
            tracked_.push_back(GestureTouch{t.fingerId, t.position, t.position, t.position, TouchPhase::Began});
            f.began = true;
        }
    // Leaves before the division by the touch count, and guarantees OnFrame at least one tracked
    // touch.
    if (tracked_.empty()) return;

    Vector2 now2(0, 0), prev(0, 0);
    for (const auto& g : tracked_) {
        now2 += g.position;
        prev += g.previousPosition;
    }
    now2 /= float(tracked_.size());
    prev /= float(tracked_.size());
    // A touch joining or leaving moves the mean without any finger moving.
    delta_ = f.began ? Vector2(0, 0) : now2 - prev;
    focus_ = now2;
    if (started_) SampleVelocity(now);
    if (waitRelease_) return;
    OnFrame(f);
}

}  // namespace veka
