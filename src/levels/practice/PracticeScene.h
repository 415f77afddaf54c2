#pragma once
#include "platform/core/PerEngine.h"

namespace veka {

class SceneManager;
class Scene;

/// Build index of the practice room: a mission scene outside the level table (`--scene practice`).
inline constexpr int kPracticeSceneIndex = 100;
inline constexpr const char* kPracticeSceneName = "practice";

/// Maintainers (`--practice-controls`): the room also shows buttons that score a hit, a graze, a miss,
/// add time or end the mission without a throw.
struct PracticeControls {
    static inline PerEngine<bool> shown{false};
};

/// Registers the practice room: a mission controller with its clock, remarks, start tutorial, result
/// sheet, pause and end panel and a hidden lucky card, driven by on-screen buttons.
void RegisterPracticeScene(SceneManager& scenes);
/// Checks the room's layout and level files without building; throws `ContentError`.
void CheckPracticeLayout();
/// Builds the practice room's objects into `scene`.
void BuildPracticeScene(Scene& scene);

}  // namespace veka
