#pragma once

namespace veka {

class Scene;

/// Builds the waterfall mission of the current (or first authored) waterfall mission from
/// `data/levels/cascade.json`; a damaged file is logged and leaves an empty scene.
void BuildCascadeScene(Scene& scene);
/// Checks the bow interface and the level file (its sections and its numbers); throws `ContentError`.
void CheckCascadeLevel();

}  // namespace veka
