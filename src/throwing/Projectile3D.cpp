/*
 * Adds single-renderer visuals around the base flight. Throws and ResetProjectile both restore the
 * clean look, while a hit only changes sorting: Stop is not overridden, so the renderer stays
 * visible where the weapon lands.
 */
#include "throwing/Projectile3D.h"

#include "effects/ResetOrderLayer.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "throwing/ProjectileLooks.h"

namespace veka {

veka::Renderer* Projectile3D::Renderer() const { return _renderer.Get(); }

void Projectile3D::Init() {
    Projectile::Init();
    if (IsPreferedWeapon()) ProjectileLooks::TakePreferedImpact(_impactAnimation, _preferedImpactAnimation);
}

// Clears what an earlier strike left behind: changed sorting, shown effects and possibly a hidden
// renderer.
void Projectile3D::PrepareLooks() {
    if (ResetOrderLayer* order = _orderLayer.Get()) order->ResetOrder();
    VisibleFX(false);
    if (veka::Renderer* r = _renderer.Get()) r->forceHidden = false;
}

void Projectile3D::Throw(const Vector3& start, const Vector3& end) {
    PrepareLooks();
    Projectile::Throw(start, end);
}

void Projectile3D::Throw(const Vector3& start, Transform* end, const Vector3& endLocal, bool ignoreObstacle) {
    PrepareLooks();
    Projectile::Throw(start, end, endLocal, ignoreObstacle);
}

void Projectile3D::Hit(Transform* collider) {
    Projectile::Hit(collider);
    ProjectileLooks::DrawAbove(_orderLayer.Get(), collider);
}

// Restores the look without a launch, so a member taken from the pool can be displayed before it
// is thrown.
void Projectile3D::ResetProjectile() {
    Projectile::ResetProjectile();
    PrepareLooks();
}

// A null animator or object entry is skipped, so lists may contain gaps.
void Projectile3D::VisibleFX(bool value) {
    for (const auto& a : _fxAnimations) ProjectileLooks::SetActive(a, value);
    for (const auto& a : _fxAnimator)
        if (a) a->gameObject()->SetActive(value);
    for (const auto& o : _fxOther)
        if (o) o->SetActive(value);
    ProjectileLooks::SetActive(_impactAnimation, value);
    ProjectileLooks::SetActive(_stuckAnimation, value);
}

}  // namespace veka
