#pragma once
#include "common/TournamentTypes.h"
#include "effects/UpdateMode.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "throwing/Dictionary_throwtype_throwsimulation.h"

namespace veka {

class Collider;
class ImpactManager;
class ProjectileAudio;
class TrailRenderer;
class Transform;

/// A thrown weapon flying through the scene under the simulation of its current throw type: it detects
/// contacts with its impact detector, sticks into what it hits, trails and sounds. Pooled by a launcher:
/// it stays in the scene, stuck or arrived, until it is handed out again.
class Projectile : public Component {
public:
    /// Time base handed to every simulation at initialisation.
    UpdateMode _updateMode = UpdateMode::NORMAL;
    /// Where the projectile is re-attached at every throw.
    Ref<Transform> _parent;
    /// The projectile's root, attached to what it strikes.
    Ref<Transform> _main;
    /// On during flight, off once the projectile has hit.
    Ref<Collider> _Collider;
    Ref<TrailRenderer> _trailRender;
    /// Hide the trail at once on stop; otherwise after the trail's own lifetime.
    bool _instantHideTrail = true;
    veka::ThrowType throwType = veka::ThrowType::PARABOLA;
    Dictionary_throwtype_throwsimulation _throwSimulation;
    Ref<ImpactManager> _impactManager;
    Ref<ProjectileAudio> _projectileAudio;

    veka::ThrowType ThrowType() const { return throwType; }
    void ThrowType(veka::ThrowType type) { throwType = type; }
    /// The simulation of the current throw type, or none.
    veka::ThrowSimulation* ThrowSimulation() const;

    /// Called once by the launcher when the scene starts.
    virtual void Init();
    virtual void Stop();
    /// The reaction to a contact: stop and stick into `collider` (the struck object's transform).
    virtual void Hit(Transform* collider);
    virtual void Throw(const Vector3& start, const Vector3& end);
    virtual void Throw(const Vector3& start, Transform* end, const Vector3& endLocal, bool ignoreObstacle);
    /// Clears and hides the trail (the bow does it when it nocks a pooled arrow).
    virtual void ResetProjectile();

    void ChangeUpdateMode(UpdateMode updateMode);
    void StopTrail();
    void ClearTrail();
    bool IsPreferedWeapon() const;
    /// Whether a stopped trail waits to be hidden (until one trail lifetime of game time has passed).
    bool trailHidePending() const { return trailHideAt_ >= 0.0; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

protected:
    /// Before the simulation's launch: the trail shown afresh, the projectile freed from what it stuck in.
    void PrepareLaunch();
    /// After it: collider and detector on (aimed at `end` for a launch at a transform), flight sound.
    void FinishLaunch(bool toTransform, Transform* end, const Vector3& endLocal, bool ignoreObstacle);
    void ShowTrail();
    void HideTrail();

private:
    /// Game time at which a stopped trail is hidden; negative: none waits.
    double trailHideAt_ = -1.0;
};

}  // namespace veka
