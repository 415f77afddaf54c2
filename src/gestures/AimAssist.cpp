/*
 * Estimates where the mission's targets stand and how fast they move, and picks one to aim at.
 * Track compares each aiming point with the one from the previous call to fill velocity_; the two
 * searches then walk the current targets, pairing fresh positions with those stored velocities.
 * The stored arrays are matched to the mission's target list by index. A search that returns false
 * leaves its aim argument untouched.
 */
#include "gestures/AimAssist.h"

#include <algorithm>
#include <cmath>

#include "mission/GameplayManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "targets/Target.h"

namespace veka {

namespace {

/// The point to aim at on `component`, when it is a target standing now.
bool AimPoint(const Component& component, Vector3& point) {
    // A component that is not a Target has no standing state to check, so it is aimed at by its
    // own position.
    const auto* standing = dynamic_cast<const Target*>(&component);
    if (!standing) {
        point = component.transform()->position();
        return true;
    }
    // A target struck down or gone behind cover is no longer aimed at.
    if (standing->IsDead() || standing->IsDisappear()) return false;
    const Transform* area = nullptr;
    for (const Ref<Component>& trigger : standing->triggers)
        if (const Component* t = trigger.Get(); t && t->isActiveAndEnabled()) {
            area = t->transform();
            break;
        }
    // The first active trigger serves as the hit area; a target without one still qualifies while
    // IsAppear holds.
    if (!area && !standing->IsAppear()) return false;
    const Transform* aim = standing->autoTarget.Get();
    point = (aim ? aim : area ? area : component.transform())->position();
    return true;
}

}  // namespace

Vector3 AimAssist::Aim::Lead(const Vector3& from, float speed) const {
    if (speed <= 0.f) return position;
    // Flight time is measured to the present position, in one step: at 10 units and speed 20 it is
    // 0.5 seconds, so a target moving 2 units per second is led by 1 unit.
    return position + velocity * (glm::length(position - from) / speed);
}

void AimAssist::Track() {
    const GameplayManager* mission = GameplayManager::Current();
    if (!mission) return;
    const auto& targets = mission->Targets();
    // Entries are matched by index, so a changed count discards the whole history.
    if (last_.size() != targets.size()) {
        last_.assign(targets.size(), Vector3(0));
        velocity_.assign(targets.size(), Vector3(0));
        seen_.assign(targets.size(), false);
    }
    const double now = Time::time;
    // On the first call lastTime_ is -1 and dt means nothing, but seen_ is still false, so no
    // velocity is computed from it.
    const float dt = float(now - lastTime_);
    for (size_t i = 0; i < targets.size(); ++i) {
        const Component* target = targets[i].Get();
        Vector3 point;
        if (!target || !target->isActiveAndEnabled() || !AimPoint(*target, point)) {
            // Forgotten while it cannot be aimed at, so a target that returns elsewhere does not
            // get a huge velocity from the jump.
            seen_[i] = false;
            continue;
        }
        // When no time has passed, a target already seen keeps its previous velocity, which also
        // avoids dividing by zero.
        if (seen_[i] && dt > 0.f) velocity_[i] = (point - last_[i]) / dt;
        else if (!seen_[i]) velocity_[i] = Vector3(0);
        last_[i] = point;
        seen_[i] = true;
    }
    if (dt > 0.f || lastTime_ < 0.0) lastTime_ = now;
}

template <class F>
void AimAssist::EachStandingTarget(F&& f) const {
    const GameplayManager* mission = GameplayManager::Current();
    if (!mission) return;
    const auto& targets = mission->Targets();
    for (size_t i = 0; i < targets.size(); ++i) {
        const Component* target = targets[i].Get();
        Vector3 point;
        if (!target || !target->isActiveAndEnabled() || !AimPoint(*target, point)) continue;
        // The size test covers searches made before Track has recorded this many targets; those
        // get zero velocity.
        f(Aim{point, i < velocity_.size() && seen_[i] ? velocity_[i] : Vector3(0)});
    }
}

bool AimAssist::NearestInCone(const Vector3& from, const Vector3& direction, float halfAngleDegrees, Aim& aim) const {
    const float length = glm::length(direction);
    if (halfAngleDegrees <= 0.f || length <= 0.f) return false;
    // Compares cosines, where larger means nearer to the direction. Starting from the cone's edge
    // rejects what lies outside: a half angle of 60 degrees demands at least 0.5.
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

bool AimAssist::NearestOnScreen(const Camera& camera, const Vector2& screenPoint, float reach, Aim& aim) const {
    // Distances stay squared, so reach is squared too and no root is needed.
    float best = reach * reach;
    bool found = false;
    EachStandingTarget([&](const Aim& candidate) {
        const Vector3 s = camera.WorldToScreenPoint(candidate.position);
        // Without positive depth the point is not in front of the camera, and its x and y say
        // nothing useful.
        if (s.z <= 0.f) return;
        const float dx = s.x - screenPoint.x, dy = s.y - screenPoint.y;
        if (dx * dx + dy * dy <= best) best = dx * dx + dy * dy, aim = candidate, found = true;
    });
    return found;
}

Vector3 AimAssist::Towards(const Vector3& from, const Vector3& end, const Vector3& point) {
    const Vector3 way = point - from;
    const float d = glm::length(way);
    if (d <= 0.f) return end;
    // Stretches the way but does not shorten it: with point 4 units off and end 10, the factor is
    // 2.5; with point beyond end it is 1 and the result is point itself.
    return from + way * (std::max(glm::length(end - from), d) / d);
}

}  // namespace veka
