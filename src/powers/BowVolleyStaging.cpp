/*
 * Stages the bow during a volley that another class times. PlayAction blocks the bow, starts its
 * charge and gives the pooled arrows their lightning impact; each Shoot then turns the bow,
 * launches an arrow and draws a trail. EndVolley hands the bow back to the player, while the plain
 * impact returns only with Reload. Missing references skip their own step, but Shoot needs both a
 * target and the bow gesture.
 */
#include "powers/BowVolleyStaging.h"

#include <cmath>
#include <string>

#include "effects/IFrameAnimation.h"
#include "effects/SpriteAnimation.h"
#include "gestures/BowJoystickGesture.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "services/SoundEffects.h"
#include "throwing/Projectile.h"
#include "throwing/Projectile3D.h"
#include "throwing/ProjectileManager.h"

namespace veka {

namespace {
const std::string kShotSound = "passerelle/tir_fleche_attaque_speciale_avec_impact";
}

void BowVolleyStaging::Block() {
    if (BowJoystickGesture* bow = bowGesture.Get()) bow->CanThrow(false);
}

// Changes the arrows in the shared pool, so the frames stay on them until the next call. An empty
// list changes nothing, and pool entries that are not Projectile3D or have no impact animation are
// passed over.
void BowVolleyStaging::SetImpactFrames(const std::vector<std::shared_ptr<Sprite>>& frames) {
    ProjectileManager* launcher = ProjectileManager::Instance();
    if (!launcher || frames.empty()) return;
    for (const Ref<Projectile>& p : launcher->protectilesPool)
        if (auto* arrow = dynamic_cast<Projectile3D*>(p.Get()))
            if (IFrameAnimation* impact = arrow->ImpactAnimation()) impact->SetFrames(frames);
}

void BowVolleyStaging::PlayAction() {
    Block();
    if (Animator* a = BowAnimator.Get()) a->SetTrigger("ChargeSpell");
    SetImpactFrames(lightningImpactSpriteAnimation);
}

void BowVolleyStaging::Reload() { SetImpactFrames(defaultImpactSpriteAnimation); }

void BowVolleyStaging::Shoot(Transform* target) {
    BowJoystickGesture* bow = bowGesture.Get();
    if (!target || !bow) return;
    Block();
    bow->InitArrow();
    if (Transform* b = Bow.Get()) b->LookAt(target->position());
    if (Animator* a = BowAnimator.Get()) a->SetTrigger("Hit");
    SoundEffects::PlayEffect(kShotSound, 1.f);
    ProjectileManager* launcher = ProjectileManager::Instance();
    Projectile* arrow = bow->GetProjectile();
    if (launcher && arrow) {
        const Vector3 from = Bow ? Bow->position() : arrow->transform()->position();
        // With a parent, the arrow homes on that parent, and the target's position is converted
        // into the parent's space to serve as the aim point.
        Transform* parent = target->parent();
        const Vector3 local = parent ? parent->InverseTransformPoint(target->position()) : target->position();
        launcher->ThrowProjectile(from, parent ? parent : target, ThrowType::HOMING, arrow, local, true);
    }
    // Repeats the block after nocking and throwing, so that the bow stays closed to the player
    // between shots.
    bow->CanThrow(false);
    if (const Camera* c = camera ? camera.Get() : Camera::main()) {
        const Vector3 s = c->WorldToScreenPoint(target->position());
        SimulateTrail({s.x, s.y});
    }
}

void BowVolleyStaging::EndVolley() {
    if (Animator* a = BowAnimator.Get()) a->SetTrigger("UnchargeSpell");
    if (BowJoystickGesture* bow = bowGesture.Get()) {
        bow->CanThrow(true);
        bow->InitArrow();
    }
}

void BowVolleyStaging::SimulateTrail(const Vector2& end) {
    // Takes the first trail that is not playing; a running one is never restarted, so shots beyond
    // the pool's size go without a trail.
    SpriteAnimation* trail = nullptr;
    for (const Ref<SpriteAnimation>& t : TrailPowerAnimation)
        if (t && !t->play) {
            trail = t.Get();
            break;
        }
    const Camera* c = camera ? camera.Get() : Camera::main();
    if (!trail || !c) return;
    // Viewport fractions become pixels, the unit of `end`: the default (0.5, 0) on a 1080 by 1920
    // screen is (540, 0).
    const Vector2 start(startOnViewPort.x * float(Screen::width), startOnViewPort.y * float(Screen::height));
    const Vector2 d = end - start;
    const float length = glm::length(d);
    // Signed angle from the screen's up direction, counter-clockwise positive.
    const float angle = std::atan2(-d.x, d.y) * 180.f / 3.14159265f;
    Transform* t = trail->transform();
    t->SetPosition(c->ScreenToWorldPoint({start.x, start.y, trailDepth}));
    const Vector3 scale = t->localScale();
    // Length is scaled against the screen's height: a 960 pixel trail on a 1920 pixel high screen
    // gets half of `maxScale`. Only y changes, so the trail keeps its width.
    t->SetLocalScale({scale.x, length / float(Screen::height) * maxScale, scale.z});
    // A target up and to the right at equal distances, d = (100, 100), gives an angle of -45
    // degrees, a clockwise tilt.
    t->SetLocalEulerAngles({15.f, 0.f, angle});
    trail->Play();
}

}  // namespace veka
