/*
 * Waits for the mission to start, reloads each power once, then disables itself to stop further
 * updates.
 */
#include "levels/shared/ReloadOnPlay.h"

#include "mission/GameplayManager.h"
#include "powers/SpecialPower.h"

namespace veka {

void ReloadOnPlay::Update() {
    if (!mission || !mission->gameStarted()) return;
    for (const Ref<SpecialPower>& power : powers)
        if (power) power->Reload();
    SetEnabled(false);
}

}  // namespace veka
