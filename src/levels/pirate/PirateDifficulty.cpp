/*
 * Gives the listed pirates the mode's walking speed, skipping empty references; a mode beyond the
 * list changes nothing.
 */
#include "levels/pirate/PirateDifficulty.h"

namespace veka {

void PirateDifficulty::Apply(DifficultyMode mode) {
    const auto m = size_t(mode);
    if (m >= _speed.size()) return;
    for (const InterfaceRef<IGridSpeed>& pirate : _pirates)
        if (IGridSpeed* movement = pirate.Get()) movement->SetSpeed(_speed[m]);
}

}  // namespace veka
