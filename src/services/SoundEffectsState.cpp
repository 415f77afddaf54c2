/*
 * Ties six key-frame event names to the six play methods, so that an animation can sound a
 * control's effects by name. `Awake` runs the same static registration for each component that
 * wakes.
 */
#include "services/SoundEffectsState.h"

#include "platform/animation/AnimationEvents.h"

namespace veka {

// The strings are what key frames refer to, so renaming a method here must leave its string
// unchanged.
void SoundEffectsState::RegisterAnimationEvents() {
    AnimationEvents::Register<SoundEffectsState>("PlaySoundOnPressed", &SoundEffectsState::PlaySoundOnPressed);
    AnimationEvents::Register<SoundEffectsState>("PlaySoundEndPressed", &SoundEffectsState::PlaySoundEndPressed);
    AnimationEvents::Register<SoundEffectsState>("PlaySoundOnAppear", &SoundEffectsState::PlaySoundOnAppear);
    AnimationEvents::Register<SoundEffectsState>("PlaySoundEndAppear", &SoundEffectsState::PlaySoundEndAppear);
    AnimationEvents::Register<SoundEffectsState>("PlaySoundOnDisappear", &SoundEffectsState::PlaySoundOnDisappear);
    AnimationEvents::Register<SoundEffectsState>("PlaySoundEndDisappear", &SoundEffectsState::PlaySoundEndDisappear);
}

void SoundEffectsState::Awake() { RegisterAnimationEvents(); }

}  // namespace veka
