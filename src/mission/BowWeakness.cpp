#include "mission/BowWeakness.h"

namespace veka {

// The swipe-throw input is not part of the game yet: no scene has one to slow down.
void BowWeakness::Init() {}

}  // namespace veka
