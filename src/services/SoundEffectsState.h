#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "services/SoundEffects.h"

namespace veka {

/// Plays the first effect of one of six lists at the animation points of a control.
class SoundEffectsState : public Component {
public:
    Ref<SoundEffects> OnPressed;
    Ref<SoundEffects> EndPressed;
    Ref<SoundEffects> OnAppear;
    Ref<SoundEffects> EndAppear;
    Ref<SoundEffects> OnDisappear;
    Ref<SoundEffects> EndDisappear;

    SoundEffectsState() { DisableFrameHooks(); }
    void Awake() override;

    void PlaySoundOnPressed() { PlayFirst(OnPressed); }
    void PlaySoundEndPressed() { PlayFirst(EndPressed); }
    void PlaySoundOnAppear() { PlayFirst(OnAppear); }
    void PlaySoundEndAppear() { PlayFirst(EndAppear); }
    void PlaySoundOnDisappear() { PlayFirst(OnDisappear); }
    void PlaySoundEndDisappear() { PlayFirst(EndDisappear); }

    /// Makes the six operations callable from key frames.
    static void RegisterAnimationEvents();

private:
    static void PlayFirst(const Ref<SoundEffects>& list) {
        if (list) list->PlaySoundEffect(0);
    }
};

}  // namespace veka
