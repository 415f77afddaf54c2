#include "menus/LuckyCardNotice.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/services/Localization.h"
#include "platform/ui/Text.h"
#include "tournament/GameManager.h"

namespace veka {

void LuckyCardNotice::Report(int32_t before) {
    Text* label = text.Get();
    const GameManager* game = GameManager::Instance();
    if (!label || !game) return;
    const bool lowered = game->NbLuckyCard() < before;
    label->gameObject()->SetActive(lowered);
    if (!lowered) return;
    label->SetParameterValue("Count", std::to_string(game->NbLuckyCard()), false);
    label->SetParameterValue(
        "Mode", Localization::GetTranslation("Options/Difficulty_" + std::string(EnumName(game->difficultyType))), true);
}

}  // namespace veka
