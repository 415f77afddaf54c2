#pragma once

namespace veka {

class Scene;

/// Checks the podium's layout, timeline and settings (`data/ui/podium.json`); throws `ContentError`.
void CheckPodiumLayout();
/// The podium (`PODIUM`). Runs inside the scene's build scope.
void BuildPodiumScene(Scene& scene);

}  // namespace veka
