/*
 * Finds a projectile's contacts and passes them on in two stages. Update proposes candidates,
 * first obstacles on a short ray ahead, then the aim point; DetectCollision filters each by layer
 * and shape and, on acceptance, fires the events and the tag's reaction. Hit then places the
 * projectile at the contact and reports the score or a miss. DetectCollision therefore has effects
 * of its own and should run once per contact, before Hit.
 */
#include "throwing/ImpactManager.h"

#include "effects/ResetOrderLayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "throwing/IImpactScore.h"
#include "throwing/Projectile.h"
#include "throwing/ThrowSimulation.h"

namespace veka {

namespace {

float Distance2(const Vector3& a, const Vector3& b) {
    const Vector3 d = a - b;
    return glm::dot(d, d);
}

/// The polygons of `go` and of its active children, depth first; counts them and returns the first one on
/// `mask` that contains `p`.
PolygonCollider2D* FirstPolygonAt(const GameObject* go, const Vector2& p, LayerMask mask, int& count) {
    for (const auto& c : go->components()) {
        auto* polygon = dynamic_cast<PolygonCollider2D*>(c.get());
        if (!polygon || polygon->isDestroyed()) continue;
        // Counted before the layer test, so an object whose polygons are all on other layers is
        // missed rather than struck as a whole.
        ++count;
        if (mask.Contains(go->layer()) && polygon->OverlapPoint(p)) return polygon;
    }
    for (size_t i = 0; i < go->childCount(); ++i) {
        const GameObject* child = go->child(i);
        if (child->isDestroyed() || !child->activeInHierarchy()) continue;
        if (PolygonCollider2D* found = FirstPolygonAt(child, p, mask, count)) return found;
    }
    return nullptr;
}

}  // namespace

void ImpactManager::Awake() {
    if (!_transform) _transform = Ref<Transform>(transform());
    hits_.reserve(32);
}

void ImpactManager::Update() {
    if (!useRaycast) return;
    Transform* self = Moving();
    if (!self) return;
    const Vector3 at = self->position();
    const float reach2 = _closestDistance * _closestDistance;
    if (!ignoreObstaleWithTarget) {
        Physics::RaycastAll(Ray(at, self->forward()), hits_, _closestDistance, layerMask, true);
        for (const RaycastHit& hit : hits_) {
            // Both sides are squared, which spares the root.
            if (Distance2(at, hit.point) > reach2) continue;
            if (DetectCollision(hit.transform, hit.point)) {
                Hit(hit.transform, hit.point);
                // One accepted obstacle ends the search; a rejected one lets the next be tried.
                break;
            }
        }
    }
    Transform* target = _target.Get();
    if (!target) return;
    // Converted from the target's local space every frame, so the aim point follows a moving
    // target.
    const Vector3 aim = target->TransformPoint(_endLocal);
    // Read again because an obstacle contact above may have moved the projectile.
    const Vector3 now = self->position();
    bool reached = Distance2(now, aim) <= reach2;
    if (!reached)
        if (const Camera* camera = Camera::main()) {
            const Vector3 eye = camera->transform()->position();
            // Catches a projectile that jumps over the reach radius between frames. With the aim
            // 10 units from the camera and a reach of 1, a step from 8.8 to 11.2 along the same
            // line is never within reach, but 11.2 is beyond 10 and counts.
            reached = Distance2(eye, aim) <= Distance2(eye, now);
        }
    if (reached && DetectCollision(target, aim)) Hit(target, aim);
}

bool ImpactManager::DetectCollision(Transform* other) { return other && DetectCollision(other, other->position()); }

bool ImpactManager::DetectCollision(Transform* other, const Vector3& hitPoint) {
    if (!other || other->isDestroyed() || !layerMask.Contains(other->gameObject()->layer())) return false;
    Transform* struck = nullptr;
    if (check2DCollsion && !Check2DCollision(other, hitPoint, struck)) return false;
    // Without the polygon check the object itself is struck; with it, struck may be a child, whose
    // tag then picks the reaction.
    if (!struck) struck = other;
    if (ResetOrderLayer* order = resetOrderLayer.Get())
        if (const auto* sprite = other->GetComponent<SpriteRenderer>())
            order->SetSorting(sprite->sortingLayerID(), sprite->sortingOrder + 10);
    OnImpact.Invoke(struck);
    Ref<Impact> reaction;
    // A tag listed with an empty reaction also falls through to the default event.
    if (OnImpactType.TryGetValue(struck->tag(), reaction) && reaction) reaction->Simulate(struck);
    else OnImpactDefault.Invoke();
    return true;
}

bool ImpactManager::Check2DCollision(Transform* other, Transform*& realTransformCollide) const {
    return other && Check2DCollision(other, other->position(), realTransformCollide);
}

bool ImpactManager::Check2DCollision(Transform* other, const Vector3& hitPoint, Transform*& realTransformCollide) const {
    realTransformCollide = nullptr;
    if (!other) return false;
    int count = 0;
    PolygonCollider2D* found = FirstPolygonAt(other->gameObject(), Vector2(hitPoint.x, hitPoint.y), layerMask, count);
    // No polygons at all means the whole object can be struck; polygons that all miss the point
    // mean no contact, and the output stays null.
    if (count == 0) {
        realTransformCollide = other;
        return true;
    }
    if (!found) return false;
    realTransformCollide = found->transform();
    return true;
}

void ImpactManager::Hit(Transform* hit, const Vector3& position) {
    if (!hit || hit->isDestroyed()) return;
    IImpactScore* scorer = hit->gameObject()->GetComponentInChildren<IImpactScore>();
    Transform* self = Moving();
    // Moved before scoring, because the scorer expects the projectile to stand at the contact
    // point already.
    if (self) self->SetPosition(position);
    // Empty both when no scorer is found and when the scorer rejects the contact; either case goes
    // on to the miss handling below.
    const std::optional<HitReport> report = scorer ? scorer->OnHit(self) : std::nullopt;
    if (report) {
        OnHitReport.Invoke(*report);
        return;
    }
    // A throw stopped by anything but a target area is a miss where it stopped; one sent on (a bounce)
    // reports where its new flight ends.
    const Projectile* projectile = self ? self->gameObject()->GetComponentInParent<Projectile>() : nullptr;
    const ThrowSimulation* flight = projectile ? projectile->ThrowSimulation() : nullptr;
    // The reaction run by DetectCollision may already have relaunched the projectile. With no
    // projectile or simulation found, the miss is reported at once.
    if (flight && flight->isThrowing()) return;
    OnHitReport.Invoke(HitReport{nullptr, HitClass::DEFAULT, position});
}

}  // namespace veka
