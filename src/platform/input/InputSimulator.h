#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace veka {

/// Feeds `Input` from a script, for tests and replays. Scripted actions run one after the other, at one
/// frame per engine frame; gestures spread over time use `frameDelta` as the frame length.
class InputSimulator : public EngineSystem {
public:
    static constexpr int kOrder = -200;

    InputSimulator();

    /// The engine's simulator, added on first use.
    static InputSimulator& Install(Engine& engine);

    /// Frame length assumed when a duration is turned into frames.
    float frameDelta = 1.f / 60.f;

    void Press(int fingerId, Vector2 position);
    void Move(int fingerId, Vector2 position);
    void Release(int fingerId, Vector2 position);
    void Cancel(int fingerId, Vector2 position);
    void Key(KeyCode key, bool down);
    /// One turn of the mouse wheel (y positive away from the player).
    void Wheel(Vector2 delta);
    /// The next action comes in the same frame as the one before (a quick click: press and release
    /// within one frame).
    void SameFrame() { sameFrame_ = end_ > frame_; }
    /// Nothing happens for that long.
    void Wait(float seconds);
    void WaitFrames(int frames);

    /// A finger down at `from`, moved evenly, and lifted at `to` after `seconds`.
    void Swipe(Vector2 from, Vector2 to, float seconds, int fingerId = 0);
    /// Several fingers (ids 0, 1, …) from their start points, moved by the same `delta` together.
    void MultiSwipe(const std::vector<Vector2>& starts, Vector2 delta, float seconds);
    /// `count` quick taps at one point, `interval` seconds apart.
    void Tap(Vector2 position, int count = 1, float interval = 0.15f, int fingerId = 0);
    /// Two fingers (ids 0 and 1) on a line through `center` at `angleDegrees`, from one distance to another.
    void Pinch(Vector2 center, float startDistance, float endDistance, float seconds, float angleDegrees = 0.f);
    /// A finger drawn through `points` (one segment per frame), then lifted.
    void Draw(const std::vector<Vector2>& points, int fingerId = 0);

    /// Whether scripted actions are still waiting.
    bool busy() const { return next_ < steps_.size(); }
    void Clear();

    void BeginFrame() override;
    int Order() const override { return kOrder; }

private:
    enum class Kind : uint8_t { Down, Move, Up, Cancel, KeyDown, KeyUp, Wheel };
    struct Step {
        int64_t frame;
        Kind kind;
        int fingerId;
        Vector2 position;
        KeyCode key;
    };
    int64_t Cursor() const { return end_ > frame_ ? end_ - (sameFrame_ ? 1 : 0) : frame_; }
    int Frames(float seconds) const;
    void Add(int64_t frame, Kind kind, int fingerId, Vector2 position, KeyCode key = KeyCode::None);

    std::vector<Step> steps_;
    size_t next_ = 0;
    int64_t frame_ = 0;  // frames fed so far
    int64_t end_ = 0;    // first frame after the script
    bool sameFrame_ = false;
};

}  // namespace veka
