/*
 * Hands out pool members, launches them and passes their outcomes to the mission. Awake claims the
 * single instance and wires the members, and Start initialises them. After that each launch goes
 * through Take, the projectile's Throw and ReportLaunch. The batch forms repeat the single throw,
 * so each aim point takes its own turn at the pool.
 */
#include "throwing/ProjectileManager.h"

#include "mission/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "throwing/ImpactManager.h"
#include "throwing/PoolOrder.h"
#include "throwing/Projectile.h"

namespace veka {

void ProjectileManager::Awake() {
    // A second launcher leaves before touching its pool, so its members are not wired here.
    if (ProjectileManager* first = Instance(); first && first != this) {
        Destroy(this);
        return;
    }
    instance_ = Ref<ProjectileManager>(this);
    _queueProjectiles.clear();
    // NextPooled removes a member before appending it, so the queue never outgrows the pool.
    _queueProjectiles.reserve(protectilesPool.size());
    for (const Ref<Projectile>& member : protectilesPool) {
        Projectile* p = member.Get();
        if (!p) continue;
        p->ThrowType(defaultThrowtype);
        if (!_gamePlayManager) continue;
        const Ref<GameplayManager> mission = _gamePlayManager;
        // Every simulation is wired because the throw type can change per launch. Arriving
        // untouched is reported with no target and class DEFAULT.
        auto e = p->_throwSimulation.GetEnumerator();
        while (e.MoveNext())
            if (ThrowSimulation* s = e.Current().second.Get())
                s->onTarget.AddWiredListener(Ref<Object>(mission.Get()), [mission](Vector3 position) {
                    if (mission) mission->ReportHit(HitReport{nullptr, HitClass::DEFAULT, position});
                });
        if (ImpactManager* impact = p->_impactManager.Get(); impact && reportHits) impact->mission = mission;
    }
}

void ProjectileManager::Start() {
    for (const Ref<Projectile>& member : protectilesPool)
        if (Projectile* p = member.Get()) p->Init();
}

Projectile* ProjectileManager::GetPooledProjectile() {
    // With an amount of 3, only slots 0 to 2 are searched for an inactive member; once all three
    // are active, the front of the queue is reused, even in flight.
    return NextPooled(protectilesPool, std::max(amountProjectileInScene, 1), _queueProjectiles);
}

Projectile* ProjectileManager::Take(Projectile* projectile, ThrowType type) {
    // A projectile supplied by the caller bypasses the pool and keeps its place in the queue.
    if (!projectile) projectile = GetPooledProjectile();
    if (!projectile) return nullptr;
    // NONE keeps the type the projectile already has, which may come from an earlier launch.
    if (type != ThrowType::NONE) projectile->ThrowType(type);
    projectile->gameObject()->SetActive(true);
    return projectile;
}

void ProjectileManager::ReportLaunch() {
    if (GameplayManager* g = GameplayManager::Current()) g->ReportThrow();
}

void ProjectileManager::Throw(const Vector3& start, const Vector3& end, ThrowType type, Projectile* projectile) {
    Projectile* p = Take(projectile, type);
    // With nothing to throw, no launch is reported either.
    if (!p) return;
    p->Throw(start, end);
    ReportLaunch();
}

void ProjectileManager::Throw(const Vector3& start, Transform* end, ThrowType type, Projectile* projectile,
                              const Vector3& endLocal, bool ignoreObstacle) {
    Projectile* p = Take(projectile, type);
    if (!p) return;
    p->Throw(start, end, endLocal, ignoreObstacle);
    ReportLaunch();
}

void ProjectileManager::ThrowProjectiles(const Vector3& start, std::span<const Vector3> ends, ThrowType type) {
    // Five aim points with three usable members make the fourth throw take back the first
    // projectile.
    for (const Vector3& end : ends) Throw(start, end, type, nullptr);
}

void ProjectileManager::ThrowProjectiles(const Vector3& start, std::span<Transform* const> ends, ThrowType type,
                                         bool ignoreObstacle) {
    for (Transform* end : ends) Throw(start, end, type, nullptr, Vector3(0), ignoreObstacle);
}

void ProjectileManager::ThrowProjectiles(const Vector3& start, std::span<Transform* const> ends, ThrowType type,
                                         std::span<const Vector3> endlocal, bool ignoreObstacle) {
    // Missing offsets count as zero: with three transforms and two offsets, the third is aimed at
    // its origin.
    for (size_t i = 0; i < ends.size(); ++i)
        Throw(start, ends[i], type, nullptr, i < endlocal.size() ? endlocal[i] : Vector3(0), ignoreObstacle);
}

}  // namespace veka
