/*
 * Adds sprite handling around the base flight. Each throw first resets the visuals left by the
 * previous strike, then launches; stopping hides the flight sprite, and a hit re-sorts the weapon
 * relative to what it struck.
 */
#include "throwing/Projectile2D.h"

#include "effects/ResetOrderLayer.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "throwing/ProjectileLooks.h"

namespace veka {

void Projectile2D::Init() {
    Projectile::Init();
    // This rewrites the member's own impact animation once, so later throws need no further check.
    if (IsPreferedWeapon()) ProjectileLooks::TakePreferedImpact(_impactAnimation, _preferedImpactAnimation);
}

// Runs before every launch because a reused member may still carry the sorting set by Hit, visible
// effects and a flight sprite hidden by Stop.
void Projectile2D::PrepareSprites() {
    if (ResetOrderLayer* order = _orderLayer.Get()) order->ResetOrder();
    VisibleFX(false);
    if (IFrameAnimation* flight = _spriteAnimation.Get()) {
        if (SpriteRenderer* r = flight->FrameRenderer()) r->forceHidden = false;
        flight->Play();
    }
}

void Projectile2D::Throw(const Vector3& start, const Vector3& end) {
    PrepareSprites();
    Projectile::Throw(start, end);
}

void Projectile2D::Throw(const Vector3& start, Transform* end, const Vector3& endLocal, bool ignoreObstacle) {
    PrepareSprites();
    Projectile::Throw(start, end, endLocal, ignoreObstacle);
}

void Projectile2D::Stop() {
    Projectile::Stop();
    if (IFrameAnimation* flight = _spriteAnimation.Get()) {
        flight->Stop();
        if (SpriteRenderer* r = flight->FrameRenderer()) r->forceHidden = true;
    }
}

void Projectile2D::Hit(Transform* collider) {
    // The base Hit calls the virtual Stop, so the flight sprite is already hidden when the sorting
    // changes.
    Projectile::Hit(collider);
    ProjectileLooks::DrawAbove(_orderLayer.Get(), collider);
}

void Projectile2D::VisibleFX(bool value) {
    for (const auto& a : _fxAnimations) ProjectileLooks::SetActive(a, value);
    for (const auto& a : _fxAnimator)
        if (a) a->gameObject()->SetActive(value);
    ProjectileLooks::SetActive(_impactAnimation, value);
    ProjectileLooks::SetActive(_stuckAnimation, value);
}

}  // namespace veka
