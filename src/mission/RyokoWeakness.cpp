#include "mission/RyokoWeakness.h"

namespace veka {

// Blades are not part of the game yet: no scene has one to cap.
void RyokoWeakness::Init() {}

}  // namespace veka
