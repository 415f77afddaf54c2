/*
 * Update adds the frame's time to _ReferenceTime, then runs steps until _FixedTime has reached it.
 */
#include "effects/CustomFixedUpdate.h"

#include <utility>

namespace veka {

CustomFixedUpdate::CustomFixedUpdate(float fixedDeltaTime, std::function<void()> action)
    : _FixedDeltaTime(fixedDeltaTime), _FixedUpdate(std::move(action)) {}

void CustomFixedUpdate::Reset(float fixedDeltaTime) {
    _FixedDeltaTime = fixedDeltaTime;
    _ReferenceTime = 0.0;
    _FixedTime = 0.0;
}

bool CustomFixedUpdate::Update(float deltaTime) {
    _Timeout = Stopwatch::now();
    _ReferenceTime += double(deltaTime);
    // A step of no length would never catch up.
    if (!(_FixedDeltaTime > 0.f)) return true;
    // With a step of 0.02, a first feed of 0.05 runs three steps and leaves _FixedTime at 0.06;
    // the next feed first uses up that lead.
    while (_FixedTime < _ReferenceTime) {
        _FixedTime += double(_FixedDeltaTime);
        if (_FixedUpdate) _FixedUpdate();
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Stopwatch::now() - _Timeout);
        // Tested after the step, so a due step runs even when slow; the time still owed stays in
        // _ReferenceTime.
        if (float(elapsed.count()) / 1000.f > _MaxAllowedTimestep) return false;
    }
    return true;
}

}  // namespace veka
