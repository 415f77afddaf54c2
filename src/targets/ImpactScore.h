#pragma once
#include <optional>
#include <vector>

#include "mission/HitReport.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "throwing/IImpactScore.h"

namespace veka {

class PolygonCollider2D;
class Target;
class Transform;

/// Scores one part of a target: classifies a struck point by the layer of the struck collider, fires the
/// matching event and hands back the typed report (the launcher passes it to the mission controller).
class ImpactScore : public Component, public IImpactScore {
public:
    /// A dead target no longer scores major or normal hits.
    Ref<Target> target;
    /// Exact 2D shapes: when present, a hit counts only inside one of them.
    std::vector<Ref<PolygonCollider2D>> polygonColliders;
    /// Switched off once this scorer has reported a hit.
    Ref<Component> closestCollider;

    Event<Transform*> OnMajorTarget;
    Event<Transform*> OnMinorTarget;
    Event<Transform*> OnTarget;
    Event<Transform*> OnDefaultTrigger;
    /// After every report.
    Event<Transform*> OnTrigger;

    ImpactScore() { DisableFrameHooks(); }

    /// `other` is the projectile, already placed at the contact point; none when the contact falls outside
    /// every polygon.
    std::optional<HitReport> OnHit(Transform* other) override;
    /// A hit on `collider` (whose object's layer decides) by `hit`.
    HitReport Impact(const Component& collider, Transform* hit);
};

}  // namespace veka
