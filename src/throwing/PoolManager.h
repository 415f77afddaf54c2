#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class Transform;

/// A fixed pool of plain objects (a mission's own thrown things), handed out by the rule of every pool.
class PoolManager : public Component {
public:
    int amountProjectileInScene = 10;
    std::vector<Ref<Transform>> protectilesPool;

    PoolManager() { DisableFrameHooks(); }

    void Awake() override;
    Transform* GetPooledProjectile();

    const std::vector<Ref<Transform>>& queueProjectiles() const { return _queueProjectiles; }

private:
    std::vector<Ref<Transform>> _queueProjectiles;
};

}  // namespace veka
