/*
 * Gives each linked mover its mode's speed; a mode past the end of `_speed` changes nothing.
 */
#include "levels/pirate/PirateDifficulty.h"

#include "targets/Mover.h"

namespace veka {

void PirateDifficulty::Apply(DifficultyMode mode) {
    const auto m = size_t(mode);
    if (m >= _speed.size()) return;
    for (const Ref<Mover>& pirate : _pirates)
        if (Mover* movement = pirate.Get()) movement->SetSpeed(_speed[m]);
}

}  // namespace veka
