#pragma once
#include "mission/AbstractWeakness.h"

namespace veka {

/// The main camera shakes every `_timeRepeat` seconds of play (scaled time: not while paused).
class OliviaWeakness : public AbstractWeakness {
public:
    float _magnitude = 2.f;
    float _roughness = 10.f;
    float _fadeInTime = 0.1f;
    float _fadeOutTime = 1.f;
    float _timeRepeat = 10.f;

    void Init() override {}
    void Run() override;
    void Stop() override;

private:
    Routine Shake();
    RoutineHandle _shake;
};

}  // namespace veka
