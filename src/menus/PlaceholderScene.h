#pragma once
#include "common/TournamentTypes.h"

namespace veka {

class AudioManager;
class Scene;

/// Checks the placeholder's layouts (`data/ui/placeholder.json`); throws `ContentError`.
void CheckPlaceholderLayout();
/// A level whose scene is not built yet: a screen that says so. A mission level also gets its mission
/// controller, its ambiance on `audio`, and a pause panel that ends it with a chosen result. Runs inside
/// the scene's build scope.
void BuildPlaceholderScene(Scene& scene, Level level, AudioManager* audio);

}  // namespace veka
