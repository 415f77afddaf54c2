#include "gestures/AimAssist.h"

#include <cmath>

#include "mission/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "targets/Target.h"

namespace veka {

template <class F>
void AimAssist::EachStandingTarget(F&& f) {
    const GameplayManager* mission = GameplayManager::Current();
    if (!mission) return;
    for (const Ref<Component>& ref : mission->Targets()) {
        Component* target = ref.Get();
        if (!target || !target->isActiveAndEnabled()) continue;
        auto* standing = dynamic_cast<Target*>(target);
        if (!standing) {
            f(Aim{target->transform(), target->transform()->position()});
            continue;
        }
        // A target struck down or gone behind cover is no longer aimed at.
        if (standing->IsDead() || standing->IsDisappear()) continue;
        Transform* area = nullptr;
        for (const Ref<Component>& trigger : standing->triggers)
            if (Component* t = trigger.Get(); t && t->isActiveAndEnabled()) {
                area = t->transform();
                break;
            }
        if (!area && !standing->IsAppear()) continue;
        Transform* point = standing->autoTarget.Get();
        if (!point) point = area ? area : target->transform();
        f(Aim{point, point->position()});
    }
}

bool AimAssist::NearestInCone(const Vector3& from, const Vector3& direction, float halfAngleDegrees, Aim& aim) {
    const float length = glm::length(direction);
    if (halfAngleDegrees <= 0.f || length <= 0.f) return false;
    float best = std::cos(halfAngleDegrees * math::kDeg2Rad);
    bool found = false;
    EachStandingTarget([&](const Aim& candidate) {
        const Vector3 to = candidate.position - from;
        const float d = glm::length(to);
        if (d <= 0.f) return;
        const float c = glm::dot(to, direction) / (d * length);
        if (c >= best) best = c, aim = candidate, found = true;
    });
    return found;
}

bool AimAssist::NearestOnScreen(const Camera& camera, const Vector2& screenPoint, float reach, Aim& aim) {
    float best = reach * reach;
    bool found = false;
    EachStandingTarget([&](const Aim& candidate) {
        const Vector3 s = camera.WorldToScreenPoint(candidate.position);
        if (s.z <= 0.f) return;
        const float dx = s.x - screenPoint.x, dy = s.y - screenPoint.y;
        if (dx * dx + dy * dy <= best) best = dx * dx + dy * dy, aim = candidate, found = true;
    });
    return found;
}

}  // namespace veka
