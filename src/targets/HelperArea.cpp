/*
 * Shares thrown points among aiming aids. `Hit` rebuilds the active list from the full one, then
 * asks `GetIDNear` for each point; that call removes the aid it picks, so the next point gets
 * another. With `unactiveHelperOnHit` the picked aid's collider goes off too, which keeps it out
 * of later rebuilds until it is enabled again.
 */
#include "targets/HelperArea.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "targets/Helper.h"

namespace veka {

void HelperArea::Start() { RefreshActive(); }

void HelperArea::RefreshActive() {
    _activeSubHelpers.clear();
    for (const auto& h : _subHelpers)
        if (h && h->isActive()) _activeSubHelpers.push_back(h);
}

void HelperArea::AddHelper(Helper* helper) {
    if (!helper || ContainHelper(helper)) return;
    _subHelpers.emplace_back(helper);
    if (helper->gameObject()->activeInHierarchy()) _activeSubHelpers.emplace_back(helper);
}

bool HelperArea::ContainHelper(const Helper* helper) const {
    return std::any_of(_subHelpers.begin(), _subHelpers.end(), [helper](const Ref<Helper>& h) { return h.Get() == helper; });
}

std::vector<Transform*> HelperArea::Hit(const std::vector<Vector3>& points, std::vector<Vector3>& noneHitPoint) {
    RefreshActive();
    std::vector<Transform*> hits;
    // With five points and three active aids, points 0 to 2 look for an aid and points 3 and 4 are
    // appended to `noneHitPoint`, after whatever it already holds.
    const size_t n = std::min(points.size(), _activeSubHelpers.size());
    for (size_t i = 0; i < n; ++i)
        if (Transform* t = GetIDNear(points[i])) hits.push_back(t);
    for (size_t i = n; i < points.size(); ++i) noneHitPoint.push_back(points[i]);
    return hits;
}

Transform* HelperArea::GetIDNear(const Vector3& position) {
    // The distance below dereferences the aid and its transform, so entries lacking either must go
    // before the sort.
    std::erase_if(_activeSubHelpers, [](const Ref<Helper>& h) { return !h || !h->GetTransform(); });
    auto distance = [&](const Ref<Helper>& h) {
        const Vector3 d = h->GetTransform()->position() - position;
        return glm::dot(d, d);
    };
    std::stable_sort(_activeSubHelpers.begin(), _activeSubHelpers.end(),
                     [&](const Ref<Helper>& a, const Ref<Helper>& b) { return distance(a) < distance(b); });
    for (auto it = _activeSubHelpers.begin(); it != _activeSubHelpers.end(); ++it) {
        // A direct call does not refresh the list, so the collider state is tested again here.
        if (!(*it)->isActive()) continue;
        Helper* chosen = it->Get();
        _activeSubHelpers.erase(it);
        if (unactiveHelperOnHit) chosen->ActiveHelper(false);
        return chosen->GetTransform();
    }
    return nullptr;
}

}  // namespace veka
