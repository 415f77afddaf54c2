/*
 * Shakes the camera at a fixed interval from an endless coroutine, which Run() starts and Stop()
 * ends through the shared handle.
 */
#include "mission/OliviaWeakness.h"

#include "common/AccessibilitySettings.h"
#include "platform/services/CameraShake.h"

namespace veka {

void OliviaWeakness::Run() {
    // Ending the earlier loop first keeps a repeated Run() from leaving two loops shaking.
    StopRoutine(_shake);
    _shake = StartRoutine(Shake());
}

void OliviaWeakness::Stop() { StopRoutine(_shake); }

Routine OliviaWeakness::Shake() {
    while (true) {
        // The wait comes first, so with the default of 10 the first shake comes ten seconds after
        // Run().
        co_await WaitSeconds(_timeRepeat);
        if (CameraShake* shake = CameraShake::Instance()) shake->ShakeOnce(_magnitude * AccessibilitySettings::shakeScale(), _roughness, _fadeInTime, _fadeOutTime);
    }
}

}  // namespace veka
