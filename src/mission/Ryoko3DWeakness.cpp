#include "mission/Ryoko3DWeakness.h"

namespace veka {

// The 3D slide gesture is not part of the game yet: no scene has one to change.
void Ryoko3DWeakness::Init() {}

}  // namespace veka
