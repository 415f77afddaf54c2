/*
 * Builds the ChainSword power together with the cinematic it plays: the power takes its times from
 * the level values, and a timeline on the layout's panel is bound to the overlay, its picture and
 * the relay. The manager's _commentary has to be set before the call, because it is read here
 * once.
 */
#include "levels/shared/SuperSlash.h"

#include "kit/ButtonState.h"
#include "mission/GameplayManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/animation/TimelineAsset.h"
#include "platform/core/GameObject.h"
#include "powers/ChainSword.h"
#include "throwing/ContentValues.h"

namespace veka {

SpecialPower* BuildSuperSlash(const Layout& hud, const ContentNode& values, GameplayManager& manager) {
    auto* power = GameObject::Create("ChainSword")->AddComponent<ChainSword>();
    power->gameplayManager = &manager;
    power->reloadTime = ContentValues::Float(values["reloadTime"], 0.f, 600.f);
    power->playingTime = ContentValues::Float(values["playingTime"], 0.f, 600.f);
    power->_bonusTime = ContentValues::Float(values["bonusTime"], 0.f, 600.f);
    power->reloadOnStop = true;
    power->_commentary = manager._commentary;

    GameObject* overlay = hud.Object("SuperSlash");
    auto* director = overlay->AddComponent<PlayableDirector>();
    director->playableAsset = TimelineAsset::Load("SuperSlash");
    // Unscaled time, here and on the picture's animator, keeps both at full speed when the game's
    // time scale is lowered.
    director->timeUpdateMode = DirectorUpdateMode::UnscaledGameTime;
    auto* relay = overlay->AddComponent<ButtonState>();
    GameObject* picture = hud.Object("SuperSlashPicture");
    auto* look = picture->AddComponent<Animator>();
    look->updateMode = AnimatorUpdateMode::UnscaledTime;
    look->SetController("SuperSlash");
    director->SetGenericBinding("Overlay", overlay);
    director->SetGenericBinding("Picture", picture);
    // The relay is a component of the overlay, so this track is bound to the same object as the
    // first.
    director->SetGenericBinding("Relay", overlay);
    power->_powerAnimation = director;
    power->_powerAnimationState = relay;
    overlay->SetActive(false);
    return power;
}

}  // namespace veka
