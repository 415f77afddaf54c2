#pragma once
#include "platform/core/Math.h"
#include "mission/AbstractWeakness.h"

namespace veka {

/// The breath gauge fills slower and the blowgun's breath range narrows.
class KeiWeakness : public AbstractWeakness {
public:
    /// What the handicap narrows: a blowgun input's breath cost of the shortest and the longest swipe.
    class BreathInput {
    public:
        virtual ~BreathInput() = default;
        virtual void SetRangeBlowEnergy(const Vector2& range) = 0;
    };

    float speedMultiplierJaugeBlow = 0.75f;
    Vector2 rangeBlowEnergy{0.1f, 0.3f};

    void Init() override;
    void Run() override {}
    void Stop() override {}
};

}  // namespace veka
