#pragma once
#include <vector>

#include "mission/HitReport.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"
#include "throwing/Dictionary_string_impact.h"

namespace veka {

class GameplayManager;

class ResetOrderLayer;
class Transform;

/// Rides a flying projectile and decides when and where it meets something: an obstacle straight ahead,
/// or the point of the object it was aimed at. An accepted contact fires the contact events, runs the
/// reaction of the struck object's tag, moves the projectile to the contact point and hands it to the struck
/// object's scorer. Enabled only while its projectile flies.
class ImpactManager : public Component {
public:
    /// The projectile's moving transform; this component's own when left empty.
    Ref<Transform> _transform;
    bool useRaycast = false;
    /// A struck object with 2D polygon shapes is struck only inside one of them.
    bool check2DCollsion = true;
    /// The projectile's drawing order, raised above a struck sprite.
    Ref<ResetOrderLayer> resetOrderLayer;
    Event<Transform*> OnImpact;
    /// Fired when the struck object's tag has no reaction in `OnImpactType`.
    Event<> OnImpactDefault;
    Dictionary_string_impact OnImpactType;
    LayerMask layerMask = LayerMask::kEverything;
    /// Look-ahead length and reach radius around the aim point.
    float _closestDistance = 1.f;
    /// Skip the obstacle ray: only the aim point can be struck.
    bool ignoreObstaleWithTarget = false;
    /// Every contact a scorer counted, as the typed report.
    Event<HitReport> OnHitReport;
    /// The mission every counted contact is reported to (set by the launcher that reports its hits).
    Ref<GameplayManager> mission;

    Transform* Target() const { return _target.Get(); }
    void Target(Transform* target) { _target = Ref<Transform>(target); }
    Vector3 EndLocal() const { return _endLocal; }
    void EndLocal(const Vector3& endLocal) { _endLocal = endLocal; }

    /// Whether `other` can be struck at `hitPoint`; when it can, the contact events and reaction run.
    bool DetectCollision(Transform* other, const Vector3& hitPoint);
    bool DetectCollision(Transform* other);
    /// With 2D polygons under `other`, the first on the layers that contains the point is what is struck.
    bool Check2DCollision(Transform* other, const Vector3& hitPoint, Transform*& realTransformCollide) const;
    bool Check2DCollision(Transform* other, Transform*& realTransformCollide) const;
    /// Moves the projectile to `position` and hands it to the first scorer on `hit` or its active children.
    void Hit(Transform* hit, const Vector3& position);
    /// Raises `OnHitReport` and hands the report to `mission`.
    void Report(const HitReport& report);
    /// Told by the projectile at each launch, once it stands at its start point.
    virtual void Launched() {}

    void Awake() override;
    void Update() override;

protected:
    Transform* Moving() const { return _transform.Get(); }

    Ref<Transform> _target;
    Vector3 _endLocal{0, 0, 0};

private:
    /// The obstacle ray's hits, reused from frame to frame.
    std::vector<RaycastHit> hits_;
};

}  // namespace veka
