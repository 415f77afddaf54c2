/*
 * Sets off a keg: sound and event first, then the current grid's targets in range are killed
 * outright, and last the keg's object is switched off.
 */
#include "levels/pirate/PowderBarrel.h"

#include "levels/pirate/GridMovement.h"
#include "levels/pirate/Pirate.h"
#include "levels/pirate/PirateManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "services/SoundEffects.h"

namespace veka {

void PowderBarrel::Hit() {
    if (exploded_) return;
    // Set before the event is raised, so a listener that calls Hit again returns at once.
    exploded_ = true;
    SoundEffects::PlayEffect(soundExplosion, volume);
    onExplode.Invoke();
    const PirateManager* manager = PirateManager::Instance();
    const PirateManager::GridManager* grid = manager ? manager->CurrentGrid() : nullptr;
    const Vector3 here = transform()->position();
    if (grid)
        for (const PirateManager::GridTarget& target : grid->targets) {
            GridMovement* movement = target.gridMovement.Get();
            if (!movement || !movement->main) continue;
            // A distance exactly equal to `radius` still kills.
            if (glm::length(movement->main->position() - here) > radius) continue;
            if (Pirate* pirate = movement->GetComponentInChildren<Pirate>()) pirate->Dead();
        }
    gameObject()->SetActive(false);
}

}  // namespace veka
