#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace veka {

class Scene;
class SceneManager;

/// Build index and name of the shape recorder, a maintainers' scene outside the level table (`--scene SHAPES`).
inline constexpr int kShapeRecorderSceneIndex = 103;
inline constexpr const char* kShapeRecorderSceneName = "SHAPES";

/// Registers the shape recorder; Shift+Escape in it loads the scene at `firstSceneIndex`.
void RegisterShapeRecorderScene(SceneManager& scenes, int firstSceneIndex);
/// Builds the recorder's camera, interface and recorder into `scene`.
void BuildShapeRecorderScene(Scene& scene, int firstSceneIndex);
/// Checks the recorder's layout and shape table without building; throws `ContentError`.
void CheckShapeRecorderLayout();
/// The sixteen rows of a shape written as the recorder's script writes them ("{ 0x0000, 0x07E0, … }").
std::optional<std::array<uint16_t, 16>> ParseRowCode(const std::string& code);

}  // namespace veka
