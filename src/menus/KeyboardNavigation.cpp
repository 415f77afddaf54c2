/*
 * Moves a focus between the buttons and toggles of a screen with the arrow and Tab keys, and
 * presses the focused one with Return or Space. Each key press gathers the usable controls anew
 * from the front popup or the whole screen, repairs the focus if its control is gone, then moves
 * or activates. LateUpdate draws the frame around the result. Both share the focused control, its
 * last centre and whether the focus is visible.
 */
#include "menus/KeyboardNavigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "popups/Popup.h"

namespace veka {

namespace {
// A control hidden by its groups, with an alpha of 0.01 or less, is skipped even if still active.
// The RectTransform is required because Centre() uses it untested.
bool Usable(const Selectable& s) {
    if (!dynamic_cast<const Button*>(&s) && !dynamic_cast<const Toggle*>(&s)) return false;
    const GameObject& go = *s.gameObject();
    return s.IsInteractable() && CanvasGroup::GroupsBlockRaycasts(go) && CanvasGroup::GroupAlpha(go) > 0.01f &&
           go.GetComponent<RectTransform>() != nullptr;
}
}  // namespace

// Collect() clears this list but keeps its memory, so key presses need no allocation up to 64
// controls.
void KeyboardNavigation::Awake() { candidates_.reserve(64); }

Vector2 KeyboardNavigation::Centre(const Selectable& s) { return s.GetComponent<RectTransform>()->GetScreenRect().center(); }

void KeyboardNavigation::Collect(Transform& scope, std::vector<Selectable*>& out) {
    out.clear();
    for (Selectable* s : scope.gameObject()->GetComponentsInChildren<Selectable>())
        if (Usable(*s)) out.push_back(s);
}

Transform* KeyboardNavigation::Scope() const {
    Transform* base = root.Get();
    if (!base) return nullptr;
    // The popup in front (the last one open in drawing order) keeps the keys to itself.
    Transform* scope = base;
    // Each open popup overwrites the previous choice, so the last one found wins.
    for (Popup* popup : base->gameObject()->GetComponentsInChildren<Popup>()) {
        const CanvasGroup* group = popup->GetComponent<CanvasGroup>();
        if (group && group->interactable && group->blocksRaycasts) scope = popup->transform();
    }
    return scope;
}

void KeyboardNavigation::Focus(Selectable* selectable) {
    focused_ = Ref<Selectable>(selectable);
    // Kept so that a nearby control can be found once this one has vanished.
    if (selectable) lastCentre_ = Centre(*selectable);
}

// Compares squared distances, which order the same as real ones. On a tie the earlier candidate
// stays; an empty list gives null.
Selectable* KeyboardNavigation::Nearest(const std::vector<Selectable*>& candidates, Vector2 from) const {
    Selectable* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Selectable* s : candidates) {
        const Vector2 d = Centre(*s) - from;
        const float distance = d.x * d.x + d.y * d.y;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = s;
        }
    }
    return best;
}

// `from` must be among the candidates, which Update() ensures first. Next and Previous wrap
// around: with 4 controls, Previous from index 0 gives (0 - 1 + 4) % 4 = 3.
Selectable* KeyboardNavigation::Step(const std::vector<Selectable*>& candidates, Selectable* from, Move move) const {
    const auto at = std::find(candidates.begin(), candidates.end(), from);
    const int count = int(candidates.size());
    const int index = int(at - candidates.begin());
    if (move == Move::Next) return candidates[size_t((index + 1) % count)];
    if (move == Move::Previous) return candidates[size_t((index - 1 + count) % count)];
    Vector2 direction{0, 0};
    switch (move) {
        case Move::Up: direction = {0, 1}; break;
        case Move::Down: direction = {0, -1}; break;
        case Move::Left: direction = {-1, 0}; break;
        case Move::Right: direction = {1, 0}; break;
        default: return from;
    }
    // The closest control ahead, a sideways step weighing more than a step along the way.
    const Vector2 origin = Centre(*from);
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* s : candidates) {
        if (s == from) continue;
        const Vector2 d = Centre(*s) - origin;
        const float along = d.x * direction.x + d.y * direction.y;
        // Drops controls behind or level with the current one, such as neighbours in the same row
        // when moving up.
        if (along <= 1.f) continue;
        const float across = std::fabs(d.x * direction.y - d.y * direction.x);
        // Moving right, a control 100 ahead and 10 aside scores 120 and beats one 60 ahead and 50
        // aside, which scores 160.
        const float score = along + 2.f * across;
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best ? best : from;
}

void KeyboardNavigation::Activate(Selectable& selectable) {
    if (auto* button = dynamic_cast<Button*>(&selectable)) {
        button->Press();
    } else if (auto* toggle = dynamic_cast<Toggle*>(&selectable); toggle && toggle->IsInteractable()) {
        toggle->SetIsOn(!toggle->isOn());
    }
}

void KeyboardNavigation::Update() {
    if (Input::GetMouseButtonDown(0) || Input::touchCount() > 0) visible_ = false;
    Move move = Move::None;
    if (Input::GetKeyDown(KeyCode::UpArrow)) move = Move::Up;
    else if (Input::GetKeyDown(KeyCode::DownArrow)) move = Move::Down;
    else if (Input::GetKeyDown(KeyCode::LeftArrow)) move = Move::Left;
    else if (Input::GetKeyDown(KeyCode::RightArrow)) move = Move::Right;
    else if (Input::GetKeyDown(KeyCode::Tab))
        move = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift) ? Move::Previous : Move::Next;
    const bool activate = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space);
    if (move == Move::None && !activate) return;
    // Keys obey the same locks as touches: nothing happens while the raycaster is off or the
    // blocker is showing.
    if (const GraphicRaycaster* touch = input.Get(); touch && !touch->isActiveAndEnabled()) return;
    if (const GameObject* wait = blocker.Get(); wait && wait->activeInHierarchy()) return;
    Transform* scope = Scope();
    if (!scope) return;
    Collect(*scope, candidates_);
    if (candidates_.empty()) return;

    Selectable* current = focused_.Get();
    if (!current || std::find(candidates_.begin(), candidates_.end(), current) == candidates_.end()) {
        // The focus left with its control (hidden, or a popup opened or closed): the nearest one takes it.
        current = focused_ || lastCentre_ != Vector2(0, 0) ? Nearest(candidates_, lastCentre_) : candidates_.front();
        Focus(current);
        // Makes the block below reveal the new focus and stop, so this key cannot press a control
        // the player had not chosen.
        visible_ = false;
    }
    // A first key only shows where the focus is, so that nothing is pressed unseen.
    if (!visible_) {
        visible_ = true;
        return;
    }
    if (move != Move::None) Focus(Step(candidates_, current, move));
    else Activate(*current);
}

void KeyboardNavigation::LateUpdate() {
    RectTransform* frame = focusFrame.Get();
    if (!frame) return;
    Selectable* current = focused_.Get();
    const bool show = visible_ && current && current->gameObject()->activeInHierarchy();
    if (frame->gameObject()->activeSelf() != show) frame->gameObject()->SetActive(show);
    if (!show) return;
    const ScreenRect r = current->GetComponent<RectTransform>()->GetScreenRect();
    const Canvas* canvas = frame->GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.f;
    // With both anchors on one point, sizeDelta is the frame's full size and not an offset from
    // its parent's.
    frame->SetAnchors({0, 0}, {0, 0});
    frame->pivot = {0.5f, 0.5f};
    // Screen pixels are turned into canvas units before the margin is added on both sides: 200
    // pixels at scale 2 with a margin of 4 give 108.
    frame->sizeDelta = {r.width / scale + 2.f * frameMargin, r.height / scale + 2.f * frameMargin};
    frame->SetScreenPosition(r.center());
    // Refreshed while shown, since the control may move without the focus changing.
    lastCentre_ = r.center();
}

}  // namespace veka
