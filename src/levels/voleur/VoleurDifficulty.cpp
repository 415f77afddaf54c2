/*
 * Writes the mode's health and throw interval into the manager, each only if its table holds that
 * mode, and shows the arrow helper except in ELITE.
 */
#include "levels/voleur/VoleurDifficulty.h"

#include "levels/voleur/VoleurManager.h"
#include "platform/core/GameObject.h"

namespace veka {

void VoleurDifficulty::Apply(DifficultyMode mode) {
    const auto m = size_t(mode);
    if (VoleurManager* manager = voleurManager.Get()) {
        if (m < _health.size()) manager->MaxHealth(float(_health[m]));
        if (m < _secondBeetweenThrow.size()) manager->SecondBeetweenThrow(_secondBeetweenThrow[m]);
    }
    if (_arrowHelper) _arrowHelper->SetActive(mode != DifficultyMode::ELITE);
}

}  // namespace veka
