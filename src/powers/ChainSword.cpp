/*
 * Runs a cinematic over a paused mission and ends the power when the cinematic stops. PlayAction
 * starts the animation, the delayed sound and the pause; the end of the appear animation brings
 * the remark and the bonus. Playing watches the director and calls Stop, and Reload lifts the
 * pause.
 */
#include "powers/ChainSword.h"

#include <cstdio>

#include "kit/ButtonState.h"
#include "mission/Commentary.h"
#include "mission/GameplayManager.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/services/Localization.h"
#include "services/AudioManager.h"

namespace veka {

void ChainSword::Start() {
    if (!_powerAnimationState) return;
    Ref<ChainSword> self(this);
    _powerAnimationState->_endAppear.AddWiredListener(Ref<Object>(this), [self] { if (self) self->EndPowerAnimation(); });
}

void ChainSword::PlayAction() {
    SpecialPower::PlayAction();
    if (_powerAnimation) {
        _powerAnimation->gameObject()->SetActive(true);
        _powerAnimation->Play();
    }
    if (asAudioSource && asAudioSource->clip) StartRoutine(PlaySound());
    if (gameplayManager) {
        gameplayManager->SetPause(true);
        _pausedMission = true;
    }
}

Routine ChainSword::PlaySound() {
    if (!AudioManager::IsOn()) co_return;
    co_await WaitRealSeconds(delayBeforeStartSound);
    // The source is tested again because it may have gone during the wait.
    if (!asAudioSource) co_return;
    asAudioSource->SetTime(startTime);
    asAudioSource->Play();
}

void ChainSword::EndPowerAnimation() {
    if (_commentary) {
        char bonus[32];
        std::snprintf(bonus, sizeof bonus, "%g", double(_bonusTime));
        _commentary->Display(Localization::GetTranslation("Resultat/SuperSlashCombo") + " +" + bonus + "s");
    }
    if (gameplayManager) gameplayManager->BonusTime(_bonusTime);
}

void ChainSword::Playing(float deltatime) {
    SpecialPower::Playing(deltatime);
    // `isPlaying` is read after the base call, which may already have ended the power, so Stop is
    // not called a second time.
    if (isPlaying && _powerAnimation && _powerAnimation->state() != PlayState::Playing) Stop();
}

void ChainSword::Reload() {
    SpecialPower::Reload();
    // A pause set by something else is left alone, for instance when Reload runs before the power
    // has ever played.
    if (gameplayManager && _pausedMission) gameplayManager->SetPause(false);
    _pausedMission = false;
}

}  // namespace veka
