/*
 * Passes named animation events on to the matching Event members, and can chain two panels so that
 * one appears when the other has gone. Awake registers the names.
 */
#include "kit/ButtonState.h"

#include "platform/animation/AnimationEvents.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace veka {

void ButtonState::RegisterAnimationEvents() {
    AnimationEvents::Register<ButtonState>("OnPressed", &ButtonState::OnPressed);
    AnimationEvents::Register<ButtonState>("EndPressed", &ButtonState::EndPressed);
    AnimationEvents::Register<ButtonState>("OnAppear", &ButtonState::OnAppear);
    AnimationEvents::Register<ButtonState>("EndAppear", &ButtonState::EndAppear);
    AnimationEvents::Register<ButtonState>("OnDesappear", &ButtonState::OnDesappear);
    AnimationEvents::Register<ButtonState>("EndDesappear", &ButtonState::EndDesappear);
}

void ButtonState::Awake() { RegisterAnimationEvents(); }

void ButtonState::AddAppearOnDisappear(Animator* animator) {
    // Earlier listeners go, whoever added them, so a second call replaces the first target instead
    // of showing both.
    _endDesappear.RemoveAllListeners();
    Ref<Animator> other(animator);
    Ref<GameObject> self(gameObject());
    // Both objects are held as Refs and tested when the event fires, since either may be gone by
    // then.
    _endDesappear.AddListener([other] {
        if (other) other->gameObject()->SetActive(true);
    });
    _endDesappear.AddListener([other] {
        if (other) other->SetTrigger("Appear");
    });
    _endDesappear.AddListener([self] {
        if (self) self->SetActive(false);
    });
}

}  // namespace veka
