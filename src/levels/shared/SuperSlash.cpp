#include "levels/shared/SuperSlash.h"

#include <cstdio>
#include <string>

#include "kit/ButtonState.h"
#include "mission/Commentary.h"
#include "mission/GameplayManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/animation/TimelineAsset.h"
#include "platform/core/GameObject.h"
#include "platform/services/Localization.h"
#include "throwing/ContentValues.h"

namespace veka {

void ChainSwordStandIn::Start() {
    if (_powerAnimationState)
        _powerAnimationState->_endAppear.AddWiredListener(Ref<Object>(this), [this] { EndAppear(); });
}

void ChainSwordStandIn::PlayAction() {
    SpecialPower::PlayAction();
    if (_powerAnimation) {
        _powerAnimation->gameObject()->SetActive(true);
        _powerAnimation->Play();
    }
    if (gameplayManager) gameplayManager->SetPause(true);
}

void ChainSwordStandIn::EndAppear() {
    if (_commentary) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", double(_bonusTime));
        _commentary->Display(Localization::GetTranslation("Resultat/SuperSlashCombo") + " +" + seconds + "s");
    }
    if (gameplayManager) gameplayManager->BonusTime(_bonusTime);
}

void ChainSwordStandIn::Playing(float deltatime) {
    SpecialPower::Playing(deltatime);
    if (isPlaying && _powerAnimation && _powerAnimation->state() != PlayState::Playing) Stop();
}

void ChainSwordStandIn::Reload() {
    SpecialPower::Reload();
    if (gameplayManager && gameplayManager->gameStarted()) gameplayManager->SetPause(false);
}

SpecialPower* BuildSuperSlash(const Layout& hud, const ContentNode& values, GameplayManager& manager) {
    auto* power = GameObject::Create("ChainSword")->AddComponent<ChainSwordStandIn>();
    power->gameplayManager = &manager;
    power->reloadTime = ContentValues::Float(values["reloadTime"], 0.f, 600.f);
    power->playingTime = ContentValues::Float(values["playingTime"], 0.f, 600.f);
    power->_bonusTime = ContentValues::Float(values["bonusTime"], 0.f, 600.f);
    power->reloadOnStop = true;
    power->_commentary = manager._commentary;

    GameObject* overlay = hud.Object("SuperSlash");
    auto* director = overlay->AddComponent<PlayableDirector>();
    director->playableAsset = TimelineAsset::Load("SuperSlash");
    director->timeUpdateMode = DirectorUpdateMode::UnscaledGameTime;
    auto* relay = overlay->AddComponent<ButtonState>();
    GameObject* picture = hud.Object("SuperSlashPicture");
    auto* look = picture->AddComponent<Animator>();
    look->updateMode = AnimatorUpdateMode::UnscaledTime;
    look->SetController("SuperSlash");
    director->SetGenericBinding("Overlay", overlay);
    director->SetGenericBinding("Picture", picture);
    director->SetGenericBinding("Relay", overlay);
    power->_powerAnimation = director;
    power->_powerAnimationState = relay;
    overlay->SetActive(false);
    return power;
}

}  // namespace veka
