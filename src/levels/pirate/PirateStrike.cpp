/*
 * Passes a hit report on to the pirate it refers to, and drops it when that pirate is gone or
 * already dead.
 */
#include "levels/pirate/PirateStrike.h"

#include "levels/pirate/Pirate.h"
#include "levels/pirate/PirateLook.h"
#include "services/SoundEffects.h"

namespace veka {

void PirateStrike::OnHitReport(const HitReport&, GameplayManager&) {
    Pirate* target = pirate.Get();
    if (!target || target->IsDead()) return;
    if (!sound.empty()) SoundEffects::PlayEffect(sound, volume);
    if (PirateLook* body = look.Get()) body->Hit();
    target->Hit();
}

}  // namespace veka
