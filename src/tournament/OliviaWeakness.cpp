/*
 * Shakes the camera from a looping coroutine that waits before each shake; Run stops the earlier
 * loop before starting another.
 */
#include "tournament/OliviaWeakness.h"

namespace veka {

void OliviaWeakness::Run() {
    StopRoutine(_shake);
    _shake = StartRoutine(Shake());
}

void OliviaWeakness::Stop() { StopRoutine(_shake); }

Routine OliviaWeakness::Shake() {
    while (true) {
        co_await WaitSeconds(_timeRepeat);
        if (shakeOnce) shakeOnce(_magnitude, _roughness, _fadeInTime, _fadeOutTime);
    }
}

}  // namespace veka
