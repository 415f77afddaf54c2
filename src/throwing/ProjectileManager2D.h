#pragma once
#include <span>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/PerEngine.h"
#include "platform/core/Ref.h"
#include "platform/physics/LayerMask.h"

namespace veka {

class GameplayManager;
class ProjectileSprite;
class Transform;

/// The scene's launcher of sprite projectiles, from a fixed pool; an aimed throw that strikes no live sprite
/// target is a minor miss for the mission controller.
class ProjectileManager2D : public Component {
public:
    static ProjectileManager2D* Instance() { return instance_.value().Get(); }

    /// Given to every pooled sprite projectile at start.
    LayerMask layerMaskHit = LayerMask::kEverything;
    Ref<GameplayManager> _gamePlayManager;
    int amountProjectileInScene = 10;
    std::vector<Ref<ProjectileSprite>> protectilesPool;

    ProjectileManager2D() { DisableFrameHooks(); }

    void Awake() override;
    void Start() override;

    ProjectileSprite* GetPooledProjectile();
    /// A static throw at a screen point.
    void Throw(const Vector3& start, const Vector3& end, ProjectileSprite* projectile, const std::string& nameThrowTrigger,
               const std::string& tagElementHit);
    /// A dynamic throw following `end`.
    void Throw(const Vector3& start, Transform* end, ProjectileSprite* projectile, const std::string& nameThrowTrigger,
               const std::string& tagElementHit);
    void ThrowProjectile(const Vector3& start, const Vector3& end, ProjectileSprite* projectile,
                         const std::string& nameThrowTrigger, const std::string& tagElementHit) {
        Throw(start, end, projectile, nameThrowTrigger, tagElementHit);
    }
    void ThrowProjectile(const Vector3& start, Transform* end, ProjectileSprite* projectile,
                         const std::string& nameThrowTrigger, const std::string& tagElementHit) {
        Throw(start, end, projectile, nameThrowTrigger, tagElementHit);
    }
    void ThrowProjectiles(const Vector3& start, std::span<const Vector3> ends, ProjectileSprite* projectile,
                          const std::string& nameThrowTrigger, const std::string& tagElementHit);
    void ThrowProjectiles(const Vector3& start, std::span<Transform* const> ends, ProjectileSprite* projectile,
                          const std::string& nameThrowTrigger, const std::string& tagElementHit);
    /// The aimed throw at a screen point; `layermask` −1 uses each projectile's own.
    void ThrowRay(const Vector3& startscreen, const Vector3& endscreen, ProjectileSprite* projectile,
                  const std::string& nameThrowTrigger, int layermask);
    void ThrowProjectileRay(const Vector3& startscreen, const Vector3& endscreen, ProjectileSprite* projectile,
                            const std::string& nameThrowTrigger, int layermask) {
        ThrowRay(startscreen, endscreen, projectile, nameThrowTrigger, layermask);
    }

    const std::vector<Ref<ProjectileSprite>>& queueProjectiles() const { return _queueProjectiles; }

private:
    ProjectileSprite* Take(ProjectileSprite* projectile);
    /// Tells the running mission one projectile left.
    static void ReportLaunch();
    std::vector<Ref<ProjectileSprite>> _queueProjectiles;
    static inline PerEngine<Ref<ProjectileManager2D>> instance_;
};

}  // namespace veka
