/*
 * Swaps scene numbers in the level manager's table for the tablet form and puts them back for the
 * phone form. The replaced numbers are shared by all instances, so another instance can restore
 * them.
 */
#include "effects/MainAdaptUI.h"

#include <algorithm>

#include "scenes/LevelManager.h"

namespace veka {

void MainAdaptUI::onTablet() {
    ShowPictures(true);
    LevelManager* levels = LevelManager::Instance();
    if (!levels) return;
    auto& replaced = _phoneScenes.value();
    for (const auto& entry : LevelMapIPad) {
        const Level level = entry.key;
        const int32_t scene = entry.value;
        const int32_t phone = levels->GetLevelID(level);
        // A level without a scene number is neither replaced nor recorded.
        if (phone == -1) continue;
        // On a repeated call the table already holds the tablet scene; recording that would lose
        // the phone scene.
        const bool kept = std::any_of(replaced.begin(), replaced.end(), [&](const auto& r) { return r.first == level; });
        if (!kept) replaced.emplace_back(level, phone);
        levels->SetLevelID(level, scene);
    }
}

void MainAdaptUI::onMobile() {
    ShowPictures(false);
    LevelManager* levels = LevelManager::Instance();
    if (!levels) return;
    auto& replaced = _phoneScenes.value();
    for (const auto& [level, phone] : replaced) levels->SetLevelID(level, phone);
    replaced.clear();
}

void MainAdaptUI::ShowPictures(bool tablet) {
    for (const Ref<GameObject>& picture : mobilePictures)
        if (picture) picture->SetActive(!tablet);
    for (const Ref<GameObject>& picture : tabletPictures)
        if (picture) picture->SetActive(tablet);
}

}  // namespace veka
