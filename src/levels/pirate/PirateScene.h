#pragma once

namespace veka {

class Scene;

/// Builds the deck mission from `data/levels/pirate.json`: the deck under the range camera, every grid of
/// the mission with its pirates, crates and powder kegs (one grid drawn per play), the kunai swipe with its
/// aiming aids, the slow-motion power and the interface.
void BuildPirateScene(Scene& scene);
/// Checks the level file for every authored mission and mode without building; throws `ContentError`.
void CheckPirateData();

}  // namespace veka
