#pragma once

namespace veka {

class Scene;

/// Builds the market scene (`VOLEUR`) from `data/levels/voleur.json`: merchants throwing food in arcs
/// towards the end line, hearts, the cut counter, the sword and its powers. A damaged file is logged and
/// the scene shows its error instead.
void BuildVoleurScene(Scene& scene);
/// Checks the level and layout files without building; throws `ContentError`.
void CheckVoleurScene();

}  // namespace veka
