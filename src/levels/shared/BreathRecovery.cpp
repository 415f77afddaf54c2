/*
 * Times rest by comparing the gauge with its value last frame: a drop restarts the wait before a
 * full refill.
 */
#include "levels/shared/BreathRecovery.h"

#include "mission/JaugeManager.h"
#include "platform/core/Time.h"

namespace veka {

void BreathRecovery::Update() {
    if (!jauge) return;
    const float value = jauge->GetValue();
    rested_ = value < last_ ? 0.f : rested_ + Time::deltaTime;
    if (value < 1.f && rested_ >= restSeconds) jauge->SetValue(1.f);
    last_ = jauge->GetValue();
}

}  // namespace veka
