#pragma once

namespace veka {

class Scene;

/// Builds the footbridge mission of the current (or first authored) footbridge mission from
/// `data/levels/passerelle.json`; a damaged file is logged and leaves an empty scene.
void BuildPasserelleScene(Scene& scene);
/// Checks the bow interface and the level file for every mission and mode; throws `ContentError`.
void CheckPasserelleLevel();

}  // namespace veka
