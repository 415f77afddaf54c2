#include "targets/ImpactScore.h"

#include "mission/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PolygonCollider2D.h"
#include "targets/Target.h"

namespace veka {

void ImpactScore::OnHit(Transform* other) {
    if (!other) return;
    if (polygonColliders.empty()) {
        Impact(*this, other);
        return;
    }
    const Vector3 p = other->position();
    for (const auto& polygon : polygonColliders)
        if (polygon && polygon->OverlapPoint(Vector2(p.x, p.y))) {
            Impact(*polygon, other);
            return;
        }
}

void ImpactScore::Impact(const Component& collider, Transform* hit) {
    const bool scorable = !target || !target->IsDead();
    const int layer = collider.gameObject()->layer();
    const Event<Transform*>* chosen = &OnDefaultTrigger;
    HitClass hitClass = HitClass::DEFAULT;
    if (layer == Layers::MajorTarget && scorable) {
        chosen = &OnMajorTarget;
        hitClass = HitClass::MAJOR;
    } else if (layer == Layers::Target && scorable) {
        chosen = &OnTarget;
        hitClass = targetAreaHitClass;
    } else if (layer == Layers::MinorTarget) {
        chosen = &OnMinorTarget;
        hitClass = HitClass::MINOR;
    }
    // Scored first, so that what the events set off (a death, the end of a wave) follows the hit.
    if (GameplayManager* mission = GameplayManager::Current()) {
        HitReport report;
        report.target = target ? Ref<Component>(target.Get()) : Ref<Component>(this);
        report.hitClass = hitClass;
        report.point = hit ? hit->position() : transform()->position();
        mission->ReportHit(report);
    }
    chosen->Invoke(hit);
    OnTrigger.Invoke(hit);
    if (closestCollider) closestCollider->gameObject()->SetActive(false);
}

}  // namespace veka
