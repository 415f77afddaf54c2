#pragma once

namespace veka {

class Scene;

/// Builds the crossing mission from `data/levels/barque.json`: the scrolling sea, the boat, one step
/// sequencer per step of the crossing with its ravens or squalls diving at the boat, the raven dialog, the
/// kunai swipe with its aiming aids, the slow-motion and chain powers and the interface.
void BuildBarqueScene(Scene& scene);
/// Checks the level file for every authored mission and mode without building; throws `ContentError`.
void CheckBarqueData();

}  // namespace veka
