/*
 * Ties the popup animation's "FinishDisplay" and "FinishHide" events to the relay's end methods,
 * and sets the triggers that play it. Without a controller, `Trigger` calls the end method itself
 * before it returns.
 */
#include "menus/PanelState.h"

#include "platform/animation/AnimationEvents.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace veka {

void PanelState::RegisterAnimationEvents() {
    AnimationEvents::Register<PanelState>("FinishDisplay", &ButtonState::EndAppear);
    AnimationEvents::Register<PanelState>("FinishHide", &ButtonState::EndDesappear);
}

void PanelState::Awake() {
    ButtonState::Awake();
    RegisterAnimationEvents();
}

void PanelState::Trigger(Animator* animator, bool appear) {
    if (!animator) return;
    if (animator->hasController()) {
        animator->SetTrigger(appear ? "Appear" : "Disappear");
        return;
    }
    // Looked up by the base type, so a plain `ButtonState` serves as well as a `PanelState`.
    if (auto* relay = animator->GetComponent<ButtonState>()) appear ? relay->EndAppear() : relay->EndDesappear();
}

}  // namespace veka
