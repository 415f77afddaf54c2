#pragma once
#include <functional>

#include "tournament/AbstractWeakness.h"

namespace veka {

/// The camera shakes every `_timeRepeat` seconds of play.
class OliviaWeakness : public AbstractWeakness {
public:
    float _magnitude = 2.f;
    float _roughness = 10.f;
    float _fadeInTime = 0.1f;
    float _fadeOutTime = 1.f;
    float _timeRepeat = 10.f;

    /// One camera shake (magnitude, roughness, fade-in, fade-out); absent: nothing shakes.
    static inline std::function<void(float, float, float, float)> shakeOnce;

    void Init() override {}
    void Run() override;
    void Stop() override;

private:
    Routine Shake();
    RoutineHandle _shake;
};

}  // namespace veka
