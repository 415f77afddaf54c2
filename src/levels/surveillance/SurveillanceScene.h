#pragma once

namespace veka {

class Scene;

/// Builds the courtyard mission from `data/levels/surveillance.json`: the patrolling and bush guards, the
/// ninjas striding to the gate, the alarm, the blowgun swipe and its breath, the two powers and the interface.
void BuildSurveillanceScene(Scene& scene);
/// Checks the level file for every authored mission and mode without building; throws `ContentError`.
void CheckSurveillanceData();

}  // namespace veka
