/*
 * Lends pooled transforms through NextPooled; Awake must run first to empty the queue, and at
 * least one slot is scanned.
 */
#include "throwing/PoolManager.h"

#include "platform/core/Transform.h"
#include "throwing/PoolOrder.h"

namespace veka {

void PoolManager::Awake() {
    _queueProjectiles.clear();
    _queueProjectiles.reserve(protectilesPool.size());
}

Transform* PoolManager::GetPooledProjectile() {
    return NextPooled(protectilesPool, std::max(amountProjectileInScene, 1), _queueProjectiles);
}

}  // namespace veka
