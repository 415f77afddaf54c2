/*
 * Turns a projectile's contact into a typed report. `OnHit` settles which component was struck:
 * this one when there are no polygons, otherwise the first polygon that contains the point in x
 * and y. `Impact` then maps the layer of that component's object to an area, fires the events and
 * builds the report.
 */
#include "targets/ImpactScore.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PolygonCollider2D.h"
#include "targets/Target.h"
#include "throwing/HitClassifier.h"

namespace veka {

std::optional<HitReport> ImpactScore::OnHit(Transform* other) {
    if (!other) return std::nullopt;
    if (polygonColliders.empty()) return Impact(*this, other);
    const Vector3 p = other->position();
    for (const auto& polygon : polygonColliders)
        if (polygon && polygon->OverlapPoint(Vector2(p.x, p.y))) return Impact(*polygon, other);
    return std::nullopt;
}

HitReport ImpactScore::Impact(const Component& collider, Transform* hit) {
    // Read before the events fire, so a listener that kills the target does not change how this
    // hit counts. A scorer without a target can always score.
    const bool scorable = !target || !target->IsDead();
    const ContactArea area = HitClassifier::AreaOf(collider.gameObject()->layer(), scorable);
    switch (area) {
        case ContactArea::MajorTarget: OnMajorTarget.Invoke(hit); break;
        case ContactArea::Target: OnTarget.Invoke(hit); break;
        case ContactArea::MinorTarget: OnMinorTarget.Invoke(hit); break;
        case ContactArea::Default: OnDefaultTrigger.Invoke(hit); break;
    }
    OnTrigger.Invoke(hit);
    if (closestCollider) closestCollider->gameObject()->SetActive(false);
    HitReport report;
    // Without a target, the scorer itself is reported as the thing struck.
    report.target = target ? Ref<Component>(target.Get()) : Ref<Component>(this);
    report.hitClass = HitClassifier::ClassOf(area);
    report.point = hit ? hit->position() : transform()->position();
    return report;
}

}  // namespace veka
