/*
 * Shows one remark per Display() call, taking them in turn and placing each over a world position
 * converted to screen pixels. Start() hides them all; a coroutine per shown remark triggers its
 * disappearance after `_duringDisplay` seconds.
 */
#include "mission/RoueCommentary.h"

#include "mission/MissionServices.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace veka {

void RoueCommentary::Start() {
    for (const auto& remark : commentaries)
        if (remark) remark->SetActive(false);
}

void RoueCommentary::Display(Transform* worldTransform) {
    if (commentaries.empty() || !worldTransform) return;
    // The index is wrapped on use, not on increment: with three remarks the fourth call finds 3
    // and restarts at 0. This also covers a value set from outside.
    if (current_id >= int(commentaries.size()) || current_id < 0) current_id = 0;
    const Vector3 screen = MissionServices::WorldToScreen(worldTransform->position());
    const Vector2 p = Vector2(screen.x, screen.y) + offset;
    if (GameObject* remark = commentaries[size_t(current_id)].Get()) {
        remark->SetActive(true);
        if (auto* animator = remark->GetComponent<Animator>()) animator->SetTrigger("Appear");
        if (auto* rect = remark->GetComponent<RectTransform>()) rect->SetScreenPosition(p);
        else remark->transform()->SetPosition(Vector3(p, 0.f));
        if (isActiveAndAlive()) StartRoutine(DisappearAfter(Ref<GameObject>(remark), _duringDisplay));
    }
    // The index moves on even past an empty slot, so a missing remark costs one call and does not
    // block the rotation.
    current_id += 1;
}

Routine RoueCommentary::DisappearAfter(Ref<GameObject> remark, float seconds) {
    co_await WaitSeconds(seconds);
    // The remark is tested again because it may have gone during the wait.
    if (remark)
        if (auto* animator = remark->GetComponent<Animator>()) animator->SetTrigger("Disappear");
}

}  // namespace veka
