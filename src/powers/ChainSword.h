#pragma once
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"
#include "powers/SpecialPower.h"

namespace veka {

class AudioSource;
class ButtonState;
class Commentary;
class PlayableDirector;

/// The sword's super slash: a cinematic that pauses the mission, then a remark and bonus seconds; the mission
/// resumes when the power reloads (so its object is expected to reload on stop).
class ChainSword : public SpecialPower {
public:
    Ref<PlayableDirector> _powerAnimation;
    Ref<ButtonState> _powerAnimationState;
    Ref<Commentary> _commentary;
    float _bonusTime = 5.f;
    Ref<AudioSource> asAudioSource;
    float startTime = 0.f;
    float delayBeforeStartSound = 0.f;

    void Start() override;
    void PlayAction() override;
    void Playing(float deltatime) override;
    void Reload() override;
    /// End of the cinematic's appear animation: the remark and the bonus time.
    void EndPowerAnimation();

private:
    Routine PlaySound();
    /// Only the pause this power made is lifted by its reload.
    bool _pausedMission = false;
};

}  // namespace veka
