#pragma once
#include <string>

namespace veka {

class SceneManager;

/// The command line's checks that need the game's tables: scene names and the window size.
class CommandLine {
public:
    /// The smallest window the interface stays usable in.
    static constexpr int kMinWidth = 400;
    static constexpr int kMinHeight = 300;

    /// `requested` in the spelling the scene table uses when it names a scene in any letter case
    /// ("otage" → "OTAGE"); otherwise unchanged.
    static std::string CanonicalScene(const SceneManager& scenes, const std::string& requested);
    /// Every name `--scene` accepts, comma separated.
    static std::string SceneNames(const SceneManager& scenes);
    /// Reads "WxH"; false with `problem` set when it is malformed or below the smallest window.
    static bool ParseSize(const std::string& text, int& width, int& height, std::string& problem);
};

}  // namespace veka
