#pragma once

namespace veka {

class SceneManager;
class Scene;

/// Build index of the practice room: a mission scene outside the level table (`--scene practice`).
inline constexpr int kPracticeSceneIndex = 100;
inline constexpr const char* kPracticeSceneName = "practice";

/// Registers the practice room: a mission controller with its clock, remarks, start tutorial, result
/// sheet, pause and end panel and a hidden lucky card, driven by on-screen buttons.
void RegisterPracticeScene(SceneManager& scenes);
/// Checks the room's layout and level files without building; throws `ContentError`.
void CheckPracticeLayout();
/// Builds the practice room's objects into `scene`.
void BuildPracticeScene(Scene& scene);

}  // namespace veka
