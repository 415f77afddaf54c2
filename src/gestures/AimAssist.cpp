#include "gestures/AimAssist.h"

#include <cmath>

#include "mission/GameplayManager.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "targets/Target.h"

namespace veka {

template <class F>
void AimAssist::EachStandingBody(F&& f) {
    const GameplayManager* mission = GameplayManager::Current();
    if (!mission) return;
    for (const Ref<Component>& ref : mission->Targets()) {
        const Component* target = ref.Get();
        if (!target || !target->isActiveAndEnabled()) continue;
        const auto* standing = dynamic_cast<const Target*>(target);
        if (!standing) {
            f(target->transform()->position());
            continue;
        }
        // A target struck down or gone behind cover is no longer aimed at; its hit area is.
        if (standing->IsDead() || standing->IsDisappear()) continue;
        bool found = false;
        for (const Ref<Component>& area : standing->triggers)
            if (const Component* a = area.Get(); a && a->isActiveAndEnabled()) {
                f(a->transform()->position());
                found = true;
                break;
            }
        if (!found && standing->IsAppear()) f(target->transform()->position());
    }
}

bool AimAssist::NearestInCone(const Vector3& from, const Vector3& direction, float halfAngleDegrees, Vector3& body) {
    const float length = glm::length(direction);
    if (halfAngleDegrees <= 0.f || length <= 0.f) return false;
    float best = std::cos(halfAngleDegrees * math::kDeg2Rad);
    bool found = false;
    EachStandingBody([&](const Vector3& p) {
        const Vector3 to = p - from;
        const float d = glm::length(to);
        if (d <= 0.f) return;
        const float c = glm::dot(to, direction) / (d * length);
        if (c >= best) best = c, body = p, found = true;
    });
    return found;
}

bool AimAssist::NearestOnScreen(const Camera& camera, const Vector2& screenPoint, float reach, Vector3& body) {
    float best = reach * reach;
    bool found = false;
    EachStandingBody([&](const Vector3& p) {
        const Vector3 s = camera.WorldToScreenPoint(p);
        if (s.z <= 0.f) return;
        const float dx = s.x - screenPoint.x, dy = s.y - screenPoint.y;
        if (dx * dx + dy * dy <= best) best = dx * dx + dy * dy, body = p, found = true;
    });
    return found;
}

Vector3 AimAssist::Towards(const Vector3& from, const Vector3& end, const Vector3& body) {
    const Vector3 way = body - from;
    const float d = glm::length(way);
    if (d <= 0.f) return end;
    return from + way * (std::max(glm::length(end - from), d) / d);
}

}  // namespace veka
