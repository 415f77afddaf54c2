/*
 * Works out one of three looks (disabled, pressed or normal) and shows it as a tint or an animator
 * trigger. The pointer handlers and SetInteractable change their flag first and then call
 * ApplyTransition, which derives the look afresh from the current state.
 */
#include "platform/ui/Selectable.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace veka {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnable() { ApplyTransition(); }

// Drops the press without a redraw; OnEnable applies the transition when the control comes back.
void Selectable::OnDisable() { pressed_ = false; }

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    if (!value) pressed_ = false;
    ApplyTransition();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::GroupsAllowInteraction(*gameObject());
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyTransition();
}

// Answers only an accepted press, so a release after the control was disabled changes nothing.
void Selectable::OnPointerUp(const PointerEventData&) {
    if (!pressed_) return;
    pressed_ = false;
    ApplyTransition();
}

void Selectable::ApplyTransition() {
    // Active state is left out here, unlike in IsInteractable: the look depends on the flag and
    // the groups alone. Disabled wins over pressed.
    const bool usable = interactable_ && CanvasGroup::GroupsAllowInteraction(*gameObject());
    switch (transition) {
        case Transition::None: break;
        case Transition::ColorTint:
            if (Graphic* g = targetGraphic.Get()) g->tint = !usable ? disabledColor : (pressed_ ? pressedColor : normalColor);
            break;
        case Transition::Animation:
            if (auto* a = GetComponent<Animator>(); a && a->isActiveAndEnabled() && a->hasController()) {
                const std::string& next = !usable ? disabledTrigger : (pressed_ ? pressedTrigger : normalTrigger);
                // A stale trigger from an earlier state would undo this one.
                for (const std::string* t : {&normalTrigger, &pressedTrigger, &disabledTrigger})
                    if (*t != next && a->HasParameter(*t)) a->ResetTrigger(*t);
                a->SetTrigger(next);
            }
            break;
    }
}

}  // namespace veka
