#pragma once

namespace veka {

class Scene;

/// The character screen (`CHARACTER`): one cell per character, the selected one's details, the header
/// naming the human who chooses, and the validate control.
void BuildCharacterScene(Scene& scene);
/// Checks `data/ui/character.json`; throws `ContentError`.
void CheckCharacterLayout();

}  // namespace veka
