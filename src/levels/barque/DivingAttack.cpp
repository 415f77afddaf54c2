/*
 * Flies an attacker at the boat's current position, re-aimed every frame, until it arrives or its
 * target dies. Dive arms the flight, Update moves it and ReachBoat settles the arrival.
 */
#include "levels/barque/DivingAttack.h"

#include "levels/barque/BarqueManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "targets/Target.h"

namespace veka {

void DivingAttack::Dive() { diving_ = true; }

void DivingAttack::Update() {
    if (!diving_ || !boat) return;
    if (const Target* t = target.Get(); t && t->IsDead()) {
        diving_ = false;
        return;
    }
    Transform* self = transform();
    const Vector3 towards = boat->position() - self->position();
    const float left = glm::length(towards);
    const float budget = speed * Time::deltaTime;
    // Looks one step ahead so that a long frame cannot overshoot: with 1.0 left, a step of 0.5 and
    // a reach of 0.6, it moves 0.4.
    if (left - budget <= reachDistance) {
        self->SetPosition(self->position() + (left > 0.f ? towards / left * std::max(0.f, left - reachDistance) : Vector3(0.f)));
        ReachBoat();
        return;
    }
    self->SetPosition(self->position() + towards / left * budget);
}

void DivingAttack::ReachBoat() {
    diving_ = false;
    Target* t = target.Get();
    if (t && t->IsDead()) return;
    if (BarqueManager* manager = BarqueManager::Instance()) manager->Hit(damage);
    onReachBoat.Invoke();
    if (t) t->Disappear();
}

}  // namespace veka
