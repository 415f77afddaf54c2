/*
 * Plays the card's disappearance, announces its bonus and records it for the mission, skipping a
 * step whose reference or service is unset.
 */
#include "mission/LuckyCardHidden.h"

#include <string>

#include "mission/GameplayManager.h"
#include "mission/MissionServices.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Text.h"
#include "services/SoundEffects.h"

namespace veka {

void LuckyCardHidden::SetBonusLucyCard(int32_t value) {
    if (textValue) textValue->text = std::to_string(value);
    luckyCardBonus = value;
}

void LuckyCardHidden::Discovered() {
    if (luckyCardAnimation) luckyCardAnimation->SetTrigger("Disappear");
    if (MissionServices::newLuckyCardDisplay) MissionServices::newLuckyCardDisplay(luckyCardBonus);
    // The bonus is assigned, not summed, so a second discovery replaces the value.
    if (gameplayManager) gameplayManager->luckyCardBonusFound = luckyCardBonus;
    SoundEffects::PlayEffect("gain carte cascade/carte_chance", 0.3f);
}

}  // namespace veka
