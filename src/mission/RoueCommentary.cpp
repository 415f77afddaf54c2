#include "mission/RoueCommentary.h"

#include "mission/MissionServices.h"
#include "platform/animation/Animator.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace veka {

namespace {
// Puts the rectangle's pivot on screen point `p`, whatever its anchors and the canvas's scale.
void PlaceAtScreenPoint(RectTransform& rect, const Vector2& p) {
    Vector2 unit(1, 1);
    ScreenRect parent{0, 0, float(Screen::width), float(Screen::height)};
    if (const GameObject* up = rect.gameObject()->parentObject()) parent = RectTransform::ScreenRectOf(*up, &unit);
    const Vector2 amin = parent.min() + parent.size() * rect.anchorMin;
    const Vector2 amax = parent.min() + parent.size() * rect.anchorMax;
    const Vector2 offset = p - (amin + (amax - amin) * rect.pivot);
    rect.anchoredPosition = Vector2(unit.x != 0.f ? offset.x / unit.x : 0.f, unit.y != 0.f ? offset.y / unit.y : 0.f);
}
}  // namespace

void RoueCommentary::Start() {
    for (const auto& remark : commentaries)
        if (remark) remark->SetActive(false);
}

void RoueCommentary::Display(Transform* worldTransform) {
    if (commentaries.empty() || !worldTransform) return;
    if (current_id >= int(commentaries.size()) || current_id < 0) current_id = 0;
    const Vector3 screen = MissionServices::WorldToScreen(worldTransform->position());
    const Vector2 p = Vector2(screen.x, screen.y) + offset;
    if (GameObject* remark = commentaries[size_t(current_id)].Get()) {
        remark->SetActive(true);
        if (auto* animator = remark->GetComponent<Animator>()) animator->SetTrigger("Appear");
        if (auto* rect = remark->GetComponent<RectTransform>()) PlaceAtScreenPoint(*rect, p);
        else remark->transform()->SetPosition(Vector3(p, 0.f));
        if (isActiveAndAlive()) StartRoutine(DisappearAfter(Ref<GameObject>(remark), _duringDisplay));
    }
    current_id += 1;
}

Routine RoueCommentary::DisappearAfter(Ref<GameObject> remark, float seconds) {
    co_await WaitSeconds(seconds);
    if (remark)
        if (auto* animator = remark->GetComponent<Animator>()) animator->SetTrigger("Disappear");
}

}  // namespace veka
