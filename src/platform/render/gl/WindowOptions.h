#pragma once
#include <string>

namespace veka {

/// How the program shows itself: a window (size, fullscreen, vsync) or headless, and an optional screenshot
/// after a number of frames (then it quits).
struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    /// Write the frame after `frames` frames to this PNG, then quit.
    std::string screenshot;
    /// Frames to run (0: until quit).
    int frames = 0;
    /// Headless only: seconds of game time to run (0: use `frames`, or until quit).
    float seconds = 0.f;
};

}  // namespace veka
