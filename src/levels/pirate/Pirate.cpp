/*
 * Takes a health point and a fixed slice of speed for each hit, then stops the mover and raises
 * `onDead` once at zero.
 */
#include "levels/pirate/Pirate.h"

#include <algorithm>

#include "levels/pirate/GridMovement.h"

namespace veka {

void Pirate::Start() {
    currentHealthPoint = maxHealthPoint;
    if (const GridMovement* movement = pirateMovement.Get()) decrementSpeed = movement->speed * decrementPercentSpeed;
}

void Pirate::Hit() {
    if (_isDead) return;
    currentHealthPoint = std::max(0, currentHealthPoint - 1);
    // The loss is linear: a speed of 3 with a fraction of 0.2 goes 3, 2.4, 1.8.
    if (GridMovement* movement = pirateMovement.Get()) movement->speed -= std::max(0.f, decrementSpeed);
    if (currentHealthPoint == 0) Dead();
}

void Pirate::Dead() {
    if (_isDead) return;
    _isDead = true;
    if (GridMovement* movement = pirateMovement.Get()) movement->StopMove();
    onDead.Invoke();
}

}  // namespace veka
