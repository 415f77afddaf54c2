#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace veka {

class InputListener;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};       // pixels, origin bottom-left
    Vector2 deltaPosition{0, 0};  // since the previous frame
    float deltaTime = 0.f;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

/// One change of a touch as the feeder reported it: a press (Began), a move, a lift or a cancel.
struct TouchEvent {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0, 0};
};

enum class KeyCode : uint16_t {
    None = 0,
    Escape,  // also the Android Back key
    Return,
    Space,
    Backspace,
    Tab,
    LeftShift,
    RightShift,
    LeftAlt,
    LeftControl,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    F11,
    F12,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Count
};

/// This frame's touches, mouse and keys. Filled by the window backend or by `InputSimulator`; game code
/// only reads it. The feeder calls `BeginFrame` once per frame before adding the frame's events.
/// `touches()` is the state at the end of the frame's events; `touchEvents()` keeps every change in order,
/// so that a touch pressed and lifted within one frame is not lost (`TouchPasses` replays them).
class Input {
public:
    static int touchCount() { return int(touches_.size()); }
    static const Touch& GetTouch(int index) { return touches_[size_t(index)]; }
    static const std::vector<Touch>& touches() { return touches_; }
    /// Fingers held at once, at most (a real screen tracks a few dozen); a press beyond them is ignored.
    static constexpr size_t kMaxTouches = 64;
    static bool touchSupported() { return true; }
    /// A touch screen is attached (the window backend says; headless runs count as one).
    static bool touchScreen() { return touchScreen_; }
    static void SetTouchScreen(bool present) { touchScreen_ = present; }
    /// This frame's touch changes, in the order they came.
    static const std::vector<TouchEvent>& touchEvents() { return events_; }
    /// The touches as the frame began (the previous frame's, aged), before this frame's changes.
    static const std::vector<Touch>& frameStartTouches() { return frameStart_; }

    static Vector2 mousePosition() { return mousePosition_; }
    /// This frame's wheel turn: y positive away from the player.
    static Vector2 mouseScrollDelta() { return mouseScroll_; }
    /// Buttons 0 (left), 1 (right), 2 (middle).
    static bool GetMouseButton(int button) { return InRange(button) && mouseHeld_[size_t(button)]; }
    static bool GetMouseButtonDown(int button) { return InRange(button) && mouseDown_[size_t(button)]; }
    static bool GetMouseButtonUp(int button) { return InRange(button) && mouseUp_[size_t(button)]; }

    static bool GetKey(KeyCode k) { return keyHeld_[size_t(k)]; }
    static bool GetKeyDown(KeyCode k) { return keyDown_[size_t(k)]; }
    static bool GetKeyUp(KeyCode k) { return keyUp_[size_t(k)]; }

    // Feeding (backends and the simulator).
    /// Ages the previous frame: ended touches go, the others become stationary; down/up flags clear.
    static void BeginFrame();
    /// A finger goes down, moves or lifts: positions in pixels, origin bottom-left.
    static void TouchDown(int fingerId, Vector2 position);
    static void TouchMove(int fingerId, Vector2 position);
    static void TouchUp(int fingerId, Vector2 position, bool canceled = false);
    static void SetMousePosition(Vector2 position);
    static void MouseButton(int button, bool down);
    static void MouseWheel(Vector2 delta) { mouseScroll_ += delta; }
    static void Key(KeyCode key, bool down);
    /// Resets the state and drops the listener.
    static void Reset();
    /// Hears every change fed from now on, in the order it comes (the replay recorder); null stops.
    static void SetListener(InputListener* listener) { listener_ = listener; }
    static InputListener* listener() { return listener_; }

    // The touch rules, shared by `Input` and the replays of `TouchPasses`.
    /// Ended and cancelled touches go, the others become stationary.
    static void AgeTouches(std::vector<Touch>& touches, float deltaTime);
    /// One change applied to a set of touches; a move or lift of an unknown or lifted finger does nothing.
    static void ApplyTouchEvent(std::vector<Touch>& touches, const TouchEvent& event);
    /// Whether `event` would hide a change the set still shows: the lift of a touch that began in it, or
    /// a new press of a finger that lifted in it.
    static bool HidesChange(const std::vector<Touch>& touches, const TouchEvent& event);

private:
    static bool InRange(int b) { return b >= 0 && b < 3; }
    static void Record(const TouchEvent& event);
    static inline std::vector<Touch> touches_;
    static inline std::vector<Touch> frameStart_;
    static inline std::vector<TouchEvent> events_;
    static inline Vector2 mousePosition_{0, 0};
    static inline bool touchScreen_ = true;
    static inline Vector2 mouseScroll_{0, 0};
    static inline std::array<bool, 3> mouseHeld_{}, mouseDown_{}, mouseUp_{};
    static inline std::array<bool, size_t(KeyCode::Count)> keyHeld_{}, keyDown_{}, keyUp_{};
    static inline InputListener* listener_ = nullptr;
};

}  // namespace veka
