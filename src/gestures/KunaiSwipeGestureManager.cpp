/*
 * Turns an upward flick into kunai throws, sending those that cross a helper's catch zone home to
 * it and the others to their own aim points. The swipe callback checks the gesture and the reload,
 * lets InitThrowDirection prepare the throw, then ThrowAims sorts `_ends` and launches up to two
 * groups. The working lists are members that are cleared before each use.
 */
#include "gestures/KunaiSwipeGestureManager.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "targets/Helper.h"
#include "targets/HelperArea.h"
#include "throwing/ProjectileManager.h"

namespace veka {

void KunaiSwipeGestureManager::Awake() {
    if (KunaiSwipeGestureManager* other = Instance(); other && other != this) {
        Destroy(this);
        return;
    }
    instance_ = Ref<KunaiSwipeGestureManager>(this);
}

void KunaiSwipeGestureManager::OnDestroy() {
    // Only the registered instance clears the reference, so destroying a duplicate leaves the
    // first one in place.
    if (Instance() == this) instance_.value().Reset();
    SwipeGestureManager::OnDestroy();
}

void KunaiSwipeGestureManager::GetHelperPoints(const std::vector<Vector3>& points, std::vector<Transform*>& helpers,
                                               std::vector<Vector3>& noneHelpers) {
    used_.clear();
    areas_.clear();
    for (const Vector3& point : points) {
        RaycastHit hit;
        // Catch zones are triggers: kunai fly through them.
        if (!Physics::Linecast(_start, point, hit, helperMask, QueryTriggerInteraction::Collide) || !hit.collider) {
            noneHelpers.push_back(point);
            continue;
        }
        const Helper* helper = hit.collider->GetComponentInParent<Helper>();
        // A helper serves one point per call: if two points cross the same helper, the second is
        // thrown as an ordinary kunai.
        if (!helper || std::find(used_.begin(), used_.end(), helper) != used_.end()) {
            noneHelpers.push_back(point);
            continue;
        }
        used_.push_back(helper);
        HelperArea* area = helper->GetHelperArea();
        if (!area) {
            if (Transform* t = helper->Hit()) helpers.push_back(t);
            else noneHelpers.push_back(point);
            continue;
        }
        // Points are gathered by area, so that each area is asked once, with all its hit points
        // together.
        auto group = std::find_if(areas_.begin(), areas_.end(), [area](const AreaPoints& a) { return a.area == area; });
        if (group == areas_.end()) group = areas_.insert(areas_.end(), AreaPoints{area, {}});
        group->points.push_back(hit.point);
    }
    for (AreaPoints& group : areas_)
        for (Transform* t : group.area->Hit(group.points, noneHelpers)) helpers.push_back(t);
}

void KunaiSwipeGestureManager::SwipeGestureCallback(SwipeGestureRecognizer& gesture) {
    if (!IsUpwardFlick(gesture) || !CanThrowNow()) return;
    if (!InitThrowDirection(gesture)) return;
    ThrowAims();
}

bool KunaiSwipeGestureManager::CanThrowNow() const { return _canThrow && !(chainKunai && chainKunai->IsPlaying()); }

void KunaiSwipeGestureManager::ThrowAims() {
    _autoTargets.clear();
    ProjectileManager* launcher = ProjectileManager::Instance();
    const std::vector<Vector3>* remaining = &_ends;
    if (activeHelper) {
        helpers_.clear();
        noneHelpers_.clear();
        GetHelperPoints(_ends, helpers_, noneHelpers_);
        if (!helpers_.empty() && launcher) {
            aims_.clear();
            offsets_.clear();
            for (Transform* h : helpers_) {
                _autoTargets.emplace_back(h);
                // The helper's parent is the homing target and the helper's local position the
                // offset, so the kunai still heads for the helper. Without a parent, the helper is
                // the target with a zero offset. `aims_` and `offsets_` are paired by index and
                // must grow together.
                aims_.push_back(h->parent() ? h->parent() : h);
                offsets_.push_back(h->parent() ? h->localPosition() : Vector3(0, 0, 0));
            }
            // An aided kunai flies through whatever stands in between.
            launcher->ThrowProjectiles(_start, aims_, ThrowType::HOMING, offsets_, true);
        }
        remaining = &noneHelpers_;
    }
    // With `activeHelper` off, `remaining` still points at `_ends`, so every aim is thrown with
    // the default type.
    if (!remaining->empty() && launcher) launcher->ThrowProjectiles(_start, *remaining, launcher->defaultThrowtype);
    _canThrow = false;
    CanThrowAfter(timeBetweenThrow);
}

}  // namespace veka
