#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace veka {

class GridMovement;

/// A pirate's health: each kunai costs a point and some walking speed; with none left it stops.
class Pirate : public Component {
public:
    Ref<GridMovement> pirateMovement;
    int maxHealthPoint = 1;
    Event<> onDead;
    int currentHealthPoint = 1;
    /// Fraction of the starting speed lost per hit.
    float decrementPercentSpeed = 0.f;
    /// Speed lost per hit, fixed when the pirate starts (after the difficulty set the speed).
    float decrementSpeed = 0.f;

    Pirate() { DisableFrameHooks(); }

    bool IsDead() const { return _isDead; }
    void Start() override;
    /// Wired to a kunai hit; ignored once dead.
    void Hit();
    void Dead();

private:
    bool _isDead = false;
};

}  // namespace veka
