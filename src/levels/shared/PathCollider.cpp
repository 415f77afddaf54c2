/*
 * Judges whether a stroke meets a row of detection zones in order, from either end, and reports it
 * through `_onResolve` or `_onFailed`. `Start` links each zone to its neighbours and subscribes to
 * its events. Hits advance a counter and the last element met, while exits and foreign colliders
 * lead to `Failed`, which can still accept a stroke across two zones by its angle. Once the path
 * is resolved, later failures are ignored.
 */
#include "levels/shared/PathCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "targets/RaycastDetection.h"

namespace veka {

// The list is rebuilt from the zones given, with no `prev` on the first element and no `next` on
// the last.
void PathCollider::Start() {
    const size_t n = _raycastDetectionElement.size();
    _pathElements.clear();
    for (size_t i = 0; i < n; ++i) {
        PathElement e;
        e.current = _raycastDetectionElement[i];
        if (e.current) e.currentTransform = Ref<Transform>(e.current->transform());
        if (i > 0) e.prev = _raycastDetectionElement[i - 1];
        if (i + 1 < n) e.next = _raycastDetectionElement[i + 1];
        _pathElements.push_back(e);
    }
    Ref<PathCollider> self(this);
    for (size_t i = 0; i < n; ++i) {
        RaycastDetection* zone = _pathElements[i].current.Get();
        if (!zone) continue;
        zone->OnEnter.AddWiredListener(Ref<Object>(this), [self, i](Vector3 p) {
            if (!self) return;
            // The start is recorded before the hit is judged, because a refused hit goes to
            // `Failed`, which measures from it.
            self->SetFirstPosition(p);
            self->HitPathElement(self->_pathElements[i]);
        });
        zone->OnExit.AddWiredListener(Ref<Object>(this), [self](Vector3 p) { if (self) self->Failed(p); });
        zone->OnAnother.AddWiredListener(Ref<Object>(this), [self](Collider* c) { if (self) self->OtherHitElement(c); });
    }
    // The area is optional and its entry never counts as a hit; it can only give the stroke its
    // starting point.
    if (RaycastDetection* area = _pathArea.Get()) {
        area->OnEnter.AddWiredListener(Ref<Object>(this), [self](Vector3 p) { if (self) self->SetFirstPosition(p); });
        area->OnExit.AddWiredListener(Ref<Object>(this), [self](Vector3 p) { if (self) self->Failed(p); });
        area->OnAnother.AddWiredListener(Ref<Object>(this), [self](Collider* c) { if (self) self->OtherHitElement(c); });
    }
}

// The first point wins until `Failed` clears it, so entering the area and then a zone keeps the
// area's point.
void PathCollider::SetFirstPosition(const Vector3& point) {
    if (firstPositionIsInit) return;
    firstPositionIsInit = true;
    _firstPositionHit = point;
}

void PathCollider::HitPathElement(const PathElement& element) {
    const Vector3 at = element.currentTransform ? element.currentTransform->position() : Vector3(0.f);
    // The second hit settles the direction. On zones A, B, C, the hits C then B set `isReverse`,
    // and only A is accepted next. Meeting the same zone twice is refused, as it is not its own
    // neighbour.
    if (_nbElementHit == 1) {
        // The test on `current` keeps an empty zone from matching the empty neighbour at an end of
        // the path.
        if (element.current == _lastElementHit.prev && element.current) isReverse = true;
        else if (element.current == _lastElementHit.next && element.current) isReverse = false;
        else return Failed(at);
    } else if (_nbElementHit >= 2) {
        const Ref<RaycastDetection>& expected = isReverse ? _lastElementHit.prev : _lastElementHit.next;
        if (!element.current || element.current != expected) return Failed(at);
    }
    ++_nbElementHit;
    _lastElementHit = element;
    // Three zones resolve on the third hit, a single zone on its first.
    if (_nbElementHit >= int(_pathElements.size())) Resolve();
}

// Crossing the path's own zones or its area is part of a good stroke and must not fail it.
bool PathCollider::IsOwnCollider(const Collider* collider) const {
    if (_pathArea && _pathArea->GetCollider() == collider) return true;
    return std::any_of(_pathElements.begin(), _pathElements.end(),
                       [collider](const PathElement& e) { return e.current && e.current->GetCollider() == collider; });
}

void PathCollider::OtherHitElement(Collider* collider) {
    if (!collider || IsOwnCollider(collider)) return;
    Failed(collider->transform()->position());
}

void PathCollider::Failed(const Vector3& end) {
    if (isResolved) return;
    // Tested before the reset below, which gives up the stroke's starting point.
    if (inSameDirectionPath(_firstPositionHit, end)) return Resolve();
    _nbElementHit = 0;
    // The next stroke measures its direction from its own start.
    firstPositionIsInit = false;
    // Invoked last, so that listeners find the state ready for a new stroke.
    _onFailed.Invoke();
}

void PathCollider::Resolve() {
    // Set before the event, so that a failure raised by a listener or a later exit is ignored.
    isResolved = true;
    _nbElementHit = 0;
    _onResolve.Invoke();
}

// Accepts a stroke within 30 degrees of the line from the first zone to the second, whatever its
// length. For a path (4, 0, 0), the stroke (2, 1, 0) is at about 26.6 degrees and passes, while
// (1, 1, 0) is at 45 and does not. The opposite direction is near 180 and is refused.
bool PathCollider::inSameDirectionPath(const Vector3& start, const Vector3& end) const {
    if (_pathElements.size() != 2) return false;
    const Transform* a = _pathElements[0].currentTransform.Get();
    const Transform* b = _pathElements[1].currentTransform.Get();
    if (!a || !b) return false;
    const Vector3 stroke = end - start;
    const Vector3 path = b->position() - a->position();
    const float ls = glm::length(stroke), lp = glm::length(path);
    // A stroke or path without length has no direction, and would divide by zero below.
    if (ls <= 0.f || lp <= 0.f) return false;
    // Rounding can push the cosine slightly past 1, where `acos` gives NaN; the clamp prevents it.
    const float angle = std::acos(std::clamp(glm::dot(stroke, path) / (ls * lp), -1.f, 1.f)) * math::kRad2Deg;
    return angle <= 30.f;
}

}  // namespace veka
