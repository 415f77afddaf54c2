#pragma once
#include <cstdint>
#include <vector>

namespace veka {

class Scene;

/// The options screen (`OPTION`): language, difficulty mode, starting lucky cards, sound, the lucky-card
/// question and the cloud folder in use, then the accessibility, sound and keys pages (`AccessibilityPage`).
/// `maxLuckyCard` is the per-mode maximum of starting lucky cards.
void BuildOptionScene(Scene& scene, const std::vector<int32_t>& maxLuckyCard);
/// Checks `data/ui/option.json`; throws `ContentError`.
void CheckOptionLayout();

}  // namespace veka
