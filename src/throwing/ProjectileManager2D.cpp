/*
 * Launches sprite projectiles from a pool, with the scene's first instance keeping the instance
 * slot. Throws at a point, at a transform or by aimed ray get their projectile from Take, which
 * activates it, and then call the matching method of ProjectileSprite. Launches are reported to
 * the current GameplayManager, while a failed ray is reported to _gamePlayManager.
 */
#include "throwing/ProjectileManager2D.h"

#include "mission/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "throwing/PoolOrder.h"
#include "throwing/ProjectileSprite.h"

namespace veka {

void ProjectileManager2D::Awake() {
    if (ProjectileManager2D* first = Instance(); first && first != this) {
        Destroy(this);
        return;
    }
    instance_ = Ref<ProjectileManager2D>(this);
    _queueProjectiles.clear();
    _queueProjectiles.reserve(protectilesPool.size());
}

void ProjectileManager2D::Start() {
    for (const Ref<ProjectileSprite>& member : protectilesPool)
        if (ProjectileSprite* p = member.Get()) {
            // Init leaves the projectile inactive, so it stays idle until Take activates it. The
            // mask is copied once here, so a later change of layerMaskHit does not reach the
            // pooled projectiles.
            p->Init();
            p->layerMaskHit = layerMaskHit;
        }
}

ProjectileSprite* ProjectileManager2D::GetPooledProjectile() {
    return NextPooled(protectilesPool, std::max(amountProjectileInScene, 1), _queueProjectiles);
}

ProjectileSprite* ProjectileManager2D::Take(ProjectileSprite* projectile) {
    // When the pool gives nothing, null is passed on, and the throwing methods then do nothing and
    // report no launch.
    if (!projectile) projectile = GetPooledProjectile();
    if (projectile) projectile->gameObject()->SetActive(true);
    return projectile;
}

void ProjectileManager2D::ReportLaunch() {
    if (GameplayManager* g = GameplayManager::Current()) g->ReportThrow();
}

void ProjectileManager2D::Throw(const Vector3& start, const Vector3& end, ProjectileSprite* projectile,
                                const std::string& nameThrowTrigger, const std::string& tagElementHit) {
    ProjectileSprite* p = Take(projectile);
    if (!p) return;
    p->ThrowStatic(start, end, nameThrowTrigger, tagElementHit);
    ReportLaunch();
}

void ProjectileManager2D::Throw(const Vector3& start, Transform* end, ProjectileSprite* projectile,
                                const std::string& nameThrowTrigger, const std::string& tagElementHit) {
    ProjectileSprite* p = Take(projectile);
    if (!p) return;
    p->ThrowDynamique(start, end, nameThrowTrigger, tagElementHit);
    ReportLaunch();
}

void ProjectileManager2D::ThrowProjectiles(const Vector3& start, std::span<const Vector3> ends,
                                           ProjectileSprite* projectile, const std::string& nameThrowTrigger,
                                           const std::string& tagElementHit) {
    // A null projectile lets each end draw its own from the pool; one passed in is thrown again
    // for every end.
    for (const Vector3& end : ends) Throw(start, end, projectile, nameThrowTrigger, tagElementHit);
}

void ProjectileManager2D::ThrowProjectiles(const Vector3& start, std::span<Transform* const> ends,
                                           ProjectileSprite* projectile, const std::string& nameThrowTrigger,
                                           const std::string& tagElementHit) {
    for (Transform* end : ends) Throw(start, end, projectile, nameThrowTrigger, tagElementHit);
}

void ProjectileManager2D::ThrowRay(const Vector3& startscreen, const Vector3& endscreen, ProjectileSprite* projectile,
                                   const std::string& nameThrowTrigger, int layermask) {
    ProjectileSprite* p = Take(projectile);
    if (!p) return;
    // Reported before the ray is tested, so the mission hears of the throw ahead of any miss it
    // causes. Striking something without ITargetSprite also counts as a miss.
    ReportLaunch();
    if (!p->ThrowRay(startscreen, endscreen, nameThrowTrigger, layermask))
        if (GameplayManager* mission = _gamePlayManager.Get()) mission->MinorMissed();
}

}  // namespace veka
