#pragma once

namespace veka {

class Scene;

// The scenes of the app's start and of the story videos. Each call runs inside the scene's build scope.

/// The first scene: only starts the introduction (or the main menu when it is skipped).
void BuildFirstScene(Scene& scene);
/// The introduction video over a camera, its closing transition and the sign-in indicator.
void BuildIntroScene(Scene& scene);
/// The winner's ending video.
void BuildEndingScene(Scene& scene);
/// The credits video.
void BuildCreditScene(Scene& scene);

}  // namespace veka
