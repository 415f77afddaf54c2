#pragma once
#include <string>

#include "platform/core/Math.h"

namespace veka {

class Component;

/// The scene's launcher of sprite projectiles, as the blowgun swipe uses it.
class ISpriteLauncher {
public:
    virtual ~ISpriteLauncher() = default;
    /// The next pooled sprite projectile, or none.
    virtual Component* GetPooledProjectile() = 0;
    /// The aimed sprite throw between two screen points; −1 as `layermask` means the launcher's own hit
    /// layers. True when a live sprite target is struck.
    virtual bool ThrowProjectileRay(const Vector3& startScreen, const Vector3& endScreen, Component* projectile,
                                    const std::string& nameThrowTrigger, int layermask) = 0;
};

}  // namespace veka
