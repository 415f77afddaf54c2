/*
 * Fires a volley of tinted homing shurikens. PlayAction starts the concentration animation when
 * there is one, and the end of its appearance starts the volley; without an animator the volley
 * starts at once. Each shot tints a pooled projectile and remembers it in dressed_, and Stop walks
 * that list to give the default colours back.
 */
#include "powers/LightningShuriken.h"

#include <algorithm>

#include "gestures/OtageSwipeGestureManager.h"
#include "kit/ButtonState.h"
#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/TrailRenderer.h"
#include "throwing/Projectile3D.h"
#include "throwing/ProjectileManager.h"

namespace veka {

void LightningShuriken::Awake() {
    VolleyPower::Awake();
    // The default 6 still gets room for 32 entries, so a normal volley appends without
    // reallocating.
    dressed_.reserve(size_t(std::max(amountThrowShuriken, 32)));
}

void LightningShuriken::Start() {
    if (!_concentrationAnimator || !_concentrationState) return;
    Ref<LightningShuriken> self(this);
    _concentrationState->_endAppear.AddWiredListener(Ref<Object>(this), [self] { if (self) self->StartVolley(); });
    onStop.AddWiredListener(Ref<Object>(this), [self] {
        if (self && self->_concentrationAnimator) self->_concentrationAnimator->SetTrigger("Disappear");
    });
}

void LightningShuriken::PlayAction() {
    SpecialPower::PlayAction();
    if (_concentrationAnimator) {
        _concentrationAnimator->SetTrigger("Appear");
        return;
    }
    StartVolley();
}

void LightningShuriken::FireShot(Transform& target) {
    ProjectileManager* launcher = ProjectileManager::Instance();
    const OtageSwipeGestureManager* swipe = OtageSwipeGestureManager::Instance();
    // Without a launcher or swipe manager the shot is skipped silently, as it is below when the
    // pool gives no projectile.
    if (!launcher || !swipe) return;
    Projectile* projectile = launcher->GetPooledProjectile();
    if (!projectile) return;
    SetLightingShuriken(*projectile);
    // The throw gets the parent as its aim and the point's local position beside it, such as (0,
    // 1, 0); a point without a parent is the aim itself, with zeros.
    Transform* aim = target.parent() ? target.parent() : &target;
    const Vector3 local = target.parent() ? target.localPosition() : Vector3(0, 0, 0);
    const Vector3 start = swipe->GetStartThrow(Vector2(float(Screen::width / 2), 0.f));
    launcher->Throw(start, aim, ThrowType::HOMING, projectile, local, true);
    dressed_.emplace_back(projectile);
}

// Ordinary throws wait for the volley's end, so the default look is back before the pool hands a dressed
// shuriken to one.
void LightningShuriken::Stop() {
    for (const Ref<Projectile>& p : dressed_)
        if (p) SetDefaultShuriken(*p);
    dressed_.clear();
    VolleyPower::Stop();
}

void LightningShuriken::SetLightingShuriken(Projectile& projectile) const { Dress(projectile, lightningColor); }
void LightningShuriken::SetDefaultShuriken(Projectile& projectile) const { Dress(projectile, defaultColor); }

void LightningShuriken::Dress(Projectile& projectile, const Color& color) const {
    if (auto* mesh = dynamic_cast<Projectile3D*>(&projectile))
        if (Renderer* renderer = mesh->Renderer()) renderer->material().color = color;
    // The trail keeps the colour along its length but fades to alpha 0 at its end.
    if (TrailRenderer* trail = projectile._trailRender.Get()) {
        Color end = color;
        end.a = 0.f;
        trail->SetColors(color, end);
    }
}

}  // namespace veka
