#pragma once
#include <span>
#include <vector>

#include "common/TournamentTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/PerEngine.h"
#include "platform/core/Ref.h"

namespace veka {

class GameplayManager;
class Projectile;
class Transform;

/// The scene's launcher of world projectiles: hands out the members of a fixed pool (inactive ones first,
/// else the least recently handed out) and launches them. A flight that reaches its aim point untouched is a
/// miss, and every contact a scorer counts is a hit report, for the mission controller.
class ProjectileManager : public Component {
public:
    /// The scene's launcher (the first one), or none.
    static ProjectileManager* Instance() { return instance_.value().Get(); }

    Ref<GameplayManager> _gamePlayManager;
    /// Given to every pooled projectile at start, and used by the swipe gestures.
    ThrowType defaultThrowtype = ThrowType::PARABOLA;
    /// How many pool slots may be handed out fresh; at least 1.
    int amountProjectileInScene = 10;
    /// The pool, in slot order; its members start inactive.
    std::vector<Ref<Projectile>> protectilesPool;
    /// Hand the scorers' hit reports to the mission controller (off when the scene wires the scorers' events
    /// to it instead).
    bool reportHits = true;

    ProjectileManager() { DisableFrameHooks(); }

    void Awake() override;
    void Start() override;

    Projectile* GetPooledProjectile();
    void Throw(const Vector3& start, const Vector3& end, ThrowType type, Projectile* projectile = nullptr);
    void Throw(const Vector3& start, Transform* end, ThrowType type, Projectile* projectile, const Vector3& endLocal,
               bool ignoreObstacle);
    void ThrowProjectile(const Vector3& start, const Vector3& end, ThrowType type, Projectile* projectile = nullptr) {
        Throw(start, end, type, projectile);
    }
    void ThrowProjectile(const Vector3& start, Transform* end, ThrowType type, Projectile* projectile,
                         const Vector3& endLocal, bool ignoreObstacle) {
        Throw(start, end, type, projectile, endLocal, ignoreObstacle);
    }
    void ThrowProjectiles(const Vector3& start, std::span<const Vector3> ends, ThrowType type);
    void ThrowProjectiles(const Vector3& start, std::span<Transform* const> ends, ThrowType type, bool ignoreObstacle);
    /// The n-th transform with the n-th local offset.
    void ThrowProjectiles(const Vector3& start, std::span<Transform* const> ends, ThrowType type,
                          std::span<const Vector3> endlocal, bool ignoreObstacle);

    /// Handed-out projectiles, least recently handed out first.
    const std::vector<Ref<Projectile>>& queueProjectiles() const { return _queueProjectiles; }

private:
    Projectile* Take(Projectile* projectile, ThrowType type);
    /// Tells the running mission one projectile left.
    static void ReportLaunch();
    std::vector<Ref<Projectile>> _queueProjectiles;
    static inline PerEngine<Ref<ProjectileManager>> instance_;
};

}  // namespace veka
