#pragma once

namespace veka {

class AudioManager;
class Scene;

/// The sound of the menu screens: the menu ambience, and a click for every button the screen was built
/// with; both under the sound switch. The paths and volume are the theme's ("sounds").
class MenuSounds {
public:
    /// Without `audio` the screen keeps its own music.
    static void Dress(Scene& scene, AudioManager* audio);
    /// Checks the theme's sound entries; throws `ContentError`.
    static void Check();
};

}  // namespace veka
