/*
 * Resolves target ids, which are plain indices into the list, to points that can be seen right
 * now. Nothing is cached, so an answer holds only for the moment of the call.
 */
#include "powers/TargetListPower.h"

#include <algorithm>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace veka {

// Erases every entry for the point. Later entries move down, so after removing id 1 the former id
// 2 answers as id 1.
void TargetListPower::RemoveTarget(Transform* point) {
    std::erase_if(_targets, [point](const Ref<Transform>& t) { return t.Get() == point; });
}

bool TargetListPower::Visible(const Transform* point) {
    if (!point || !point->gameObject()->activeInHierarchy()) return false;
    const Camera* camera = Camera::main();
    if (!camera) return false;
    const Vector3 s = camera->WorldToScreenPoint(point->position());
    // A point behind the camera can still project inside the screen rectangle, hence the test on
    // z.
    return s.z > 0.f && s.x >= 0.f && s.x <= float(Screen::width) && s.y > 0.f && s.y <= float(Screen::height);
}

bool TargetListPower::GetTargetTransform(int id, Transform*& transform) const {
    transform = nullptr;
    if (id < 0 || size_t(id) >= _targets.size()) return false;
    Transform* t = _targets[size_t(id)].Get();
    if (!Visible(t)) return false;
    transform = t;
    return true;
}

bool TargetListPower::GetTargetPosition(int id, Vector3& position) const {
    Transform* t = nullptr;
    if (!GetTargetTransform(id, t)) {
        position = Vector3(-std::numeric_limits<float>::infinity());
        return false;
    }
    position = t->position();
    return true;
}

}  // namespace veka
