#pragma once

namespace veka {

class Scene;

/// Builds the hostage mission from `data/levels/otage.json`: the courtyard, three spots behind crates, the
/// mercenaries of the current mission's waves, the shuriken swipe, the automatic-aim power and the interface.
void BuildOtageScene(Scene& scene);
/// Checks the level file for every authored mission and mode without building; throws `ContentError`.
void CheckOtageData();

}  // namespace veka
