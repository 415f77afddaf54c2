/*
 * Carries out a projectile's reaction to a contact: stick, vanish or bounce. Remember keeps the
 * struck transform for StickRemembered, so it has to run first for the same contact. BounceOff
 * falls back to Stick when the bouncy part or its parabola is absent.
 */
#include "throwing/ProjectileReactions.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "throwing/BouncySimulation.h"
#include "throwing/ParabolaSimulation.h"
#include "throwing/Projectile.h"
#include "throwing/Projectile2D.h"
#include "throwing/Projectile3D.h"
#include "throwing/ProjectileAudio.h"

namespace veka {

void ProjectileReactions::Remember(Transform* struck) { struck_ = Ref<Transform>(struck); }

void ProjectileReactions::StickRemembered() { Stick(struck_.Get()); }

void ProjectileReactions::Stick(Transform* struck) {
    Projectile* p = projectile.Get();
    if (!p) return;
    p->Hit(struck);
    if (ProjectileAudio* a = audio.Get()) a->Hit();
    // The kind is found by cast; a projectile that is neither 3D nor 2D sticks without a VisibleFX
    // call.
    if (auto* p3 = dynamic_cast<Projectile3D*>(p)) p3->VisibleFX(true);
    else if (auto* p2 = dynamic_cast<Projectile2D*>(p)) p2->VisibleFX(true);
}

void ProjectileReactions::Vanish(Transform* /*struck*/) {
    Projectile* p = projectile.Get();
    if (!p) return;
    p->Stop();
    if (ProjectileAudio* a = audio.Get()) a->Hit();
    // Back to the pool: an inactive member is handed out before any other.
    p->gameObject()->SetActive(false);
}

void ProjectileReactions::BounceOff(Transform* struck) {
    Projectile* p = projectile.Get();
    BouncySimulation* b = bouncy.Get();
    ParabolaSimulation* parabola = b ? b->simulation.Get() : nullptr;
    if (!p || !parabola) {
        Stick(struck);
        return;
    }
    ThrowSimulation* flying = p->ThrowSimulation();
    // The simulation in flight is stopped before the type switches to PARABOLA, so that it does
    // not go on moving the weapon beside the bounce.
    if (flying && flying != parabola) flying->StopThrow();
    p->ThrowType(ThrowType::PARABOLA);
    if (ProjectileAudio* a = audio.Get()) a->Hit();
    b->Bounce(p->transform());
}

}  // namespace veka
