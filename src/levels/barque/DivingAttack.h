#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace veka {

class Target;
class Transform;

/// An attacker of the boat (a raven, a squall): once sent, it flies straight at `boat` at `speed`; reaching
/// it alive costs the boat `damage` and the attacker leaves.
class DivingAttack : public Component {
public:
    Ref<Transform> boat;
    float speed = 4.f;
    float damage = 1.f;
    /// Distance at which the boat is reached.
    float reachDistance = 0.6f;
    /// The attacker as a target: a dead one does no harm.
    Ref<Target> target;
    Event<> onReachBoat;

    bool Diving() const { return diving_; }
    /// Starts the flight from where the attacker stands.
    void Dive();
    void StopDive() { diving_ = false; }
    /// The attacker reached the boat.
    void ReachBoat();

    void Update() override;

private:
    bool diving_ = false;
};

}  // namespace veka
