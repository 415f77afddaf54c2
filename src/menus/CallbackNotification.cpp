/*
 * Puts live settings into option texts in two ways. The localisation hooks edit the shared string
 * that Localization is building and leave an empty one alone, while the parameter methods set a
 * named value on the Text beside this component. Both take their values from the same helpers, so
 * the two ways agree.
 */
#include "menus/CallbackNotification.h"

#include "platform/services/Localization.h"
#include "platform/ui/Text.h"
#include "services/AudioManager.h"
#include "tournament/GameManager.h"

namespace veka {

void CallbackNotification::ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // The search resumes after the inserted text, so a replacement that contains the placeholder
    // is not replaced again. `what` must not be empty, as it would match at every position.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

std::string CallbackNotification::SoundMode() {
    return Localization::GetTranslation(AudioManager::IsOn() ? "Options/YES" : "Options/NO");
}

std::string CallbackNotification::LuckyCards() {
    const GameManager* game = GameManager::Instance();
    return std::to_string(game ? game->NbLuckyCard() : 0);
}

void CallbackNotification::OnModifyLocalizationDifficulty() {
    std::string& text = Localization::textBeingBuilt();
    const GameManager* game = GameManager::Instance();
    if (text.empty() || !game) return;
    // Unlike the other hooks, this replaces the whole string, not a placeholder in it.
    text = Localization::GetTranslation("Options/Difficulty_" + std::string(EnumName(game->difficultyType)));
}

void CallbackNotification::OnModifyLocalizationSound() {
    std::string& text = Localization::textBeingBuilt();
    if (!text.empty()) ReplaceAll(text, "{[SOUND_MODE]}", SoundMode());
}

void CallbackNotification::OnModifyValueParameterSound() {
    if (Text* text = GetComponent<Text>()) text->SetParameterValue("SOUND_MODE", SoundMode(), true);
}

void CallbackNotification::OnModifyLocalizationLuckyCard() {
    std::string& text = Localization::textBeingBuilt();
    if (!text.empty()) ReplaceAll(text, "{[LuckyCard]}", LuckyCards());
}

void CallbackNotification::OnModifyValueParameterLuckyCard() {
    if (Text* text = GetComponent<Text>()) text->SetParameterValue("LuckyCard", LuckyCards(), true);
}

}  // namespace veka
