/*
 * Shakes the camera, then calls Dead on the other pooled targets whose world position lies within
 * the radius of the jar.
 */
#include "levels/cascade/ExplosiveJar.h"

#include <vector>

#include "levels/cascade/CascadeManager.h"
#include "platform/core/Transform.h"
#include "targets/TargetLife.h"

namespace veka {

void ExplosiveJar::Explode() {
    CascadeManager* manager = CascadeManager::Instance();
    const TargetLife* self = jar.Get();
    if (!manager || !self) return;
    manager->ShakerCamera();
    const Vector3 at = self->transform()->position();
    // Downing a target changes the pool: work on a copy.
    const std::vector<Ref<Target>> inPlay = manager->_poolTargets;
    // At the default radius of 3, a target exactly 3 units away falls too.
    for (const Ref<Target>& t : inPlay)
        if (t && t.Get() != self && glm::length(t->transform()->position() - at) <= radius) t->Dead();
}

}  // namespace veka
