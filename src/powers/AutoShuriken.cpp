/*
 * Keeps a list of aim markers and shows them for the length of the power. PlayAction gives each
 * listed marker a fresh random spot and shows it, a marker added during play gets the same
 * treatment at once, and Reload, which Start also runs, hides them all.
 */
#include "powers/AutoShuriken.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/services/Random.h"

namespace veka {

void AutoShuriken::Start() { Reload(); }

void AutoShuriken::AddTarget(Transform* point) {
    if (!point) return;
    if (std::any_of(_targets.begin(), _targets.end(), [point](const Ref<Transform>& t) { return t.Get() == point; })) return;
    _targets.emplace_back(point);
    if (!isPlaying) return;
    Place(*point);
    ShowMarker(*point, true);
}

void AutoShuriken::HideAllTargets() {
    for (const Ref<Transform>& t : _targets)
        if (t) ShowMarker(*t, false);
}

void AutoShuriken::Reload() {
    SpecialPower::Reload();
    HideAllTargets();
}

void AutoShuriken::PlayAction() {
    SpecialPower::PlayAction();
    for (const Ref<Transform>& t : _targets) {
        if (!t) continue;
        Place(*t);
        ShowMarker(*t, true);
    }
}

// A random point inside the box collider of the marker's parent (the target's hit area); kept as it is
// when the parent has none.
void AutoShuriken::Place(Transform& marker) {
    Transform* area = marker.parent();
    const BoxCollider* box = area ? area->gameObject()->GetComponent<BoxCollider>() : nullptr;
    if (!box) return;
    // Half the size on either side of the centre keeps the marker inside the box: a box 2 wide and
    // 1 high moves it by up to 1 in x and 0.5 in y. Depth stays at the box's centre.
    const Vector3 half = box->size() * 0.5f;
    marker.SetLocalPosition(box->center() + Vector3(Random::Range(-half.x, half.x), Random::Range(-half.y, half.y), 0.f));
}

void AutoShuriken::ShowMarker(Transform& marker, bool shown) {
    for (int i = 0; i < marker.childCount(); ++i) marker.GetChild(i)->gameObject()->SetActive(shown);
}

}  // namespace veka
