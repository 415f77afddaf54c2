#pragma once
#include "mission/AbstractWeakness.h"

namespace veka {

/// Throws of the scene's swipe-throw input leave slower.
class BowWeakness : public AbstractWeakness {
public:
    /// What the handicap slows: a swipe-throw input's stretch of the swipe.
    class ThrowInput {
    public:
        virtual ~ThrowInput() = default;
        virtual float MultiplyVelocity() const = 0;
        virtual void SetMultiplyVelocity(float value) = 0;
    };

    float multiplyVelocityShuriken = 0.8f;

    /// Scales the first swipe-throw input's `multiplyVelocity`; a scene without one is left as it is.
    void Init() override;
    void Run() override {}
    void Stop() override {}
    /// The handicapped multiplier for a throw multiplier `multiplyVelocity`.
    float Apply(float multiplyVelocity) const { return multiplyVelocity * multiplyVelocityShuriken; }
};

}  // namespace veka
