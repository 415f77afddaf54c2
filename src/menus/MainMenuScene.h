#pragma once
#include <cstdint>
#include <vector>

namespace veka {

class Scene;

/// The main menu (`MAIN`): the save loaded behind its waiting panel, the continue controls of the stored
/// games, and every way into a game. `maxLuckyCard` is the per-mode maximum of starting lucky cards.
void BuildMainMenu(Scene& scene, const std::vector<int32_t>& maxLuckyCard);
/// Checks `data/ui/main.json`; throws `ContentError`.
void CheckMainMenuLayout();

}  // namespace veka
