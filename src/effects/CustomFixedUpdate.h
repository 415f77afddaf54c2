#pragma once
#include <chrono>
#include <functional>

namespace veka {

/// Runs an action at a fixed rate from the frame times it is fed: a long frame runs several steps to catch up,
/// and a catch-up that takes more than `_MaxAllowedTimestep` real seconds stops and goes on at later frames.
class CustomFixedUpdate {
public:
    CustomFixedUpdate() = default;
    CustomFixedUpdate(float fixedDeltaTime, std::function<void()> action);

    /// Feeds `deltaTime` seconds and runs the steps now due; false when the catch-up was cut short.
    bool Update(float deltaTime);
    /// Starts again from no time fed, with a new step length (the action stays).
    void Reset(float fixedDeltaTime);

    float _FixedDeltaTime = 0.f;
    // Fed and consumed times are kept in double so that hours of play do not bend the rate.
    double _ReferenceTime = 0.0;
    double _FixedTime = 0.0;
    float _MaxAllowedTimestep = 0.3f;
    std::function<void()> _FixedUpdate;

private:
    using Stopwatch = std::chrono::steady_clock;
    Stopwatch::time_point _Timeout;
};

}  // namespace veka
