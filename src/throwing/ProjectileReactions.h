#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class BouncySimulation;
class Projectile;
class ProjectileAudio;
class Transform;

/// What a built weapon does at a contact, as its template binds the detector's and the reactions' events:
/// stick into the struck object (the default), vanish (water, disappearing surfaces) or bounce off.
class ProjectileReactions : public Component {
public:
    Ref<Projectile> projectile;
    Ref<BouncySimulation> bouncy;
    Ref<ProjectileAudio> audio;

    ProjectileReactions() { DisableFrameHooks(); }

    /// The struck object of the contact being handled (the detector's `OnImpact`).
    void Remember(Transform* struck);
    /// Sticks into the remembered object (the detector's `OnImpactDefault`).
    void StickRemembered();
    void Stick(Transform* struck);
    void Vanish(Transform* struck);
    /// Relaunches along a parabola from where the weapon is; sticks when it cannot bounce.
    void BounceOff(Transform* struck);

private:
    Ref<Transform> struck_;
};

}  // namespace veka
