#pragma once
#include <string>

namespace veka {

class ContentNode;
class Scene;

/// Builds the mine-cart ride (`WAGONNET`) from `data/levels/wagonnet.json`: the cart, the track with the
/// mission's targets in ride order, the ride's animation with a target-passed moment per target, the rail
/// loop, the sword and its powers. A damaged file is logged and the scene shows its error instead.
void BuildWagonnetScene(Scene& scene);
/// Checks the level and layout files without building; throws `ContentError`.
void CheckWagonnetScene();
/// The ride's animator controller for a mission section: the track scrolls past the cart at the ride's
/// speed, each target's passing calls "NextTargetDisappear", and the ride's end calls "EndRide".
std::string RideController(const ContentNode& ride);

}  // namespace veka
