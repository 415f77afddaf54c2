#pragma once
#include <span>

#include "common/TournamentTypes.h"
#include "platform/core/Math.h"

namespace veka {

class Transform;

/// The scene's launcher of world projectiles, as the swipes use it.
class IProjectileLauncher {
public:
    virtual ~IProjectileLauncher() = default;
    /// One pooled projectile per aim point, all from `start`, with the launcher's default throw type.
    virtual void ThrowProjectiles(const Vector3& start, std::span<const Vector3> ends) = 0;
    /// One pooled projectile per transform, aimed at its paired local offset.
    virtual void ThrowProjectiles(const Vector3& start, std::span<Transform* const> ends, ThrowType type,
                                  std::span<const Vector3> endLocal, bool ignoreObstacle) = 0;
};

}  // namespace veka
