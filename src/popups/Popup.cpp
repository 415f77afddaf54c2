#include "popups/Popup.h"

#include "platform/animation/AnimationEvents.h"
#include "scenes/NavigationManager.h"
#include "services/SoundEffects.h"

namespace veka {

void Popup::RegisterAnimationEvents() {
    AnimationEvents::Register<Popup>("FinishDisplay", &Popup::FinishDisplay);
    AnimationEvents::Register<Popup>("FinishHide", &Popup::FinishHide);
}

void Popup::Awake() { RegisterAnimationEvents(); }

void Popup::Display() {
    EnqueueNavigation();
    _onDisplay.Invoke();
    SoundEffects::PlayEffect(kDisplaySound, kSoundVolume);
}

void Popup::Hide() {
    // Only its own entry: popping another one (or, on an empty stack, running the scene's default
    // element) would close or open something the player did not ask for.
    if (NavigationManager::Top() == static_cast<INavigation*>(this)) NavigationManager::DequeueNavigation(false);
    _hide();
}

void Popup::_hide() {
    _onHide.Invoke();
    SoundEffects::PlayEffect(kHideSound, kSoundVolume);
}

void Popup::EnqueueNavigation() { NavigationManager::EnqueueNavigation(this); }

void Popup::DequeueNavigation() { _hide(); }

}  // namespace veka
