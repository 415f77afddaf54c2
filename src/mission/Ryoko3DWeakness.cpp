/*
 * Applies the handicap once at Init; Run and Stop do nothing.
 */
#include "mission/Ryoko3DWeakness.h"

namespace veka {

void Ryoko3DWeakness::Init() {
    if (SlideReach* slide = FindFirst<SlideReach>()) slide->SetDistanceToHit(distanceToHit);
}

}  // namespace veka
