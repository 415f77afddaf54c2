#pragma once

namespace veka {

class Scene;

/// Builds the village mission from `data/levels/mercenaire.json`: mercenaries and villagers walking the
/// streets and popping out from behind the houses, the blowgun swipe and its breath, the power and the interface.
void BuildMercenaireScene(Scene& scene);
/// Checks the level file for every authored mission and mode without building; throws `ContentError`.
void CheckMercenaireData();

}  // namespace veka
