#pragma once
#include <array>
#include <functional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/input/GestureTouch.h"

namespace veka {

class GameObject;

enum class GestureRecognizerState { Possible, Began, Executing, Ended, Failed };

/// Base of the touch-gesture recognisers run by the `GestureService` every frame. Positions and
/// velocities are in pixels (origin bottom-left); thresholds named "Units" are device-independent
/// (inches, through `Screen::dpi`).
class GestureRecognizer {
public:
    GestureRecognizer();
    virtual ~GestureRecognizer();
    GestureRecognizer(const GestureRecognizer&) = delete;
    GestureRecognizer& operator=(const GestureRecognizer&) = delete;

    /// Called at every state change, and on each frame of movement while executing.
    std::function<void(GestureRecognizer&)> stateUpdated;
    int minimumNumberOfTouches = 1;
    int maximumNumberOfTouches = 1;
    bool enabled = true;
    /// An interface element the gesture belongs to: its touches must begin inside it, and it never keeps
    /// them from this recogniser.
    Ref<GameObject> view;

    GestureRecognizerState state() const { return state_; }
    /// Mean position of the tracked touches now, and when the gesture started.
    float focusX() const { return focus_.x; }
    float focusY() const { return focus_.y; }
    Vector2 focus() const { return focus_; }
    float startFocusX() const { return startFocus_.x; }
    float startFocusY() const { return startFocus_.y; }
    Vector2 startFocus() const { return startFocus_; }
    /// Movement of the focus this frame.
    float deltaX() const { return delta_.x; }
    float deltaY() const { return delta_.y; }
    /// Recent velocity of the focus, pixels per second.
    float velocityX() const { return velocity_.x; }
    float velocityY() const { return velocity_.y; }
    Vector2 velocity() const { return velocity_; }
    /// The tracked touches in the order they began (those lifting this frame included).
    const std::vector<GestureTouch>& currentTrackedTouches() const { return tracked_; }
    int trackedTouchCount() const { return int(tracked_.size()); }

    /// Back to possible, forgetting the touches (no callback).
    virtual void Reset();

    /// One frame of touches (already filtered by the service); `now` in real seconds.
    void Process(const std::vector<Touch>& touches, double now);
    /// Whether a touch beginning at `position` may join (inside the view, when there is one).
    bool AcceptsAt(Vector2 position) const;

protected:
    struct Frame {
        bool began = false;
        bool moved = false;
        bool ended = false;
        double now = 0.0;
    };
    /// The recogniser's rules for this frame; the tracked touches and focus are up to date.
    virtual void OnFrame(const Frame& frame) = 0;
    /// Changes state and calls back; a repeated `Executing` calls back again.
    void SetState(GestureRecognizerState s);
    /// Ignores touches until every tracked touch has lifted, then returns to possible.
    void WaitForRelease() { waitRelease_ = true; }
    void MarkStart(double now);
    double startTime() const { return startTime_; }
    bool started() const { return started_; }

    std::vector<GestureTouch> tracked_;

private:
    void SampleVelocity(double now);
    GestureRecognizerState state_ = GestureRecognizerState::Possible;
    Vector2 focus_{0, 0}, startFocus_{0, 0}, delta_{0, 0}, velocity_{0, 0};
    double startTime_ = 0.0;
    bool started_ = false;
    bool waitRelease_ = false;
    struct Sample {
        double time;
        Vector2 focus;
    };
    std::array<Sample, 32> samples_{};
    int sampleCount_ = 0;
    int sampleHead_ = 0;
};

}  // namespace veka
