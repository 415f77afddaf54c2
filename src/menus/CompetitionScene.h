#pragma once

namespace veka {

class Scene;

/// Checks the competition screen's layouts and settings (`data/ui/competition.json`, `data/sharing.json`);
/// throws `ContentError`.
void CheckCompetitionLayout();
/// The competition screen (`COMPETITION`, and `MISSION` opening on the mission list). Runs inside the
/// scene's build scope.
void BuildCompetitionScene(Scene& scene);

}  // namespace veka
