#include "mission/RyokoWeakness.h"

namespace veka {

// Spare blades rest until a power wakes them: they are capped too.
void RyokoWeakness::Init() {
    for (SlashLimit* blade : FindAll<SlashLimit>(true)) blade->SetMaxTargetCutBySlash(maxHitObjectBySlash);
}

}  // namespace veka
