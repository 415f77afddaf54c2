/*
 * Passes a trigger contact on to the pirate's mover, but only while that mover walks and only for
 * colliders on an `obstacles` layer.
 */
#include "levels/pirate/GridObstacleContact.h"

#include "levels/pirate/GridMovement.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace veka {

void GridObstacleContact::OnTriggerEnter(Collider& other) {
    GridMovement* mover = movement.Get();
    if (!mover || !mover->Walking() || !obstacles.Contains(other.gameObject()->layer())) return;
    mover->HitObstacle(other.transform());
}

}  // namespace veka
