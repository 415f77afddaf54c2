#pragma once
#include <functional>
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
    /// Window only: the mouse, touches and keys reach the game (off while a replay or the autoplayer plays).
    bool acceptInput = true;
    /// Window only: called before each frame with its measured time, which it may replace; false ends the run.
    std::function<bool(float& frameTime)> beforeFrame;
    /// Browser only: the window's run returns at once and the page runs the frames; called with the exit code
    /// when the game has quit, for what the program does after the run.
    std::function<void(int exitCode)> afterRun;
};

}  // namespace veka
