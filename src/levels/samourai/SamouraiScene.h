#pragma once

namespace veka {

class Scene;

/// Builds the procession mission from `data/levels/samourai.json`: the temple road, the samurai and geishas
/// walking past, the shuriken swipe, the automatic-aim and lightning powers, the rail loop and the interface.
void BuildSamouraiScene(Scene& scene);
/// Checks the level file for every authored mission and mode without building; throws `ContentError`.
void CheckSamouraiData();

}  // namespace veka
