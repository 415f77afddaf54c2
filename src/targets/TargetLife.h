#pragma once
#include "platform/events/Event.h"
#include "targets/Target.h"

namespace veka {

/// A target with health: dies when its damage reaches `maxHealth`.
class TargetLife : public Target {
public:
    float maxHealth = 1.f;
    /// The health left, as a fraction of `maxHealth`, after each hit.
    Event<float> onHitPercentLife;

    float health() const { return _health; }

    void Awake() override;
    void Hit(float dammage);

protected:
    float _health = 0.f;
};

}  // namespace veka
