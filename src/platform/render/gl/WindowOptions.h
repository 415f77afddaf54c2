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
    /// Frames per second at most (0: the display's refresh rate, held only when the swap does not wait).
    int fps = 0;
    /// Write the last frame of the run to this PNG.
    std::string screenshot;
    /// Frames to run (0: no limit); the run ends at the first of `frames` and `seconds`.
    int frames = 0;
    /// Seconds of unscaled game time to run (0: no limit).
    float seconds = 0.f;
};

}  // namespace veka
