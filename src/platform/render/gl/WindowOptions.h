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
    /// Write the frame after `frames` frames to this PNG, then quit.
    std::string screenshot;
    /// Frames to run (0: until quit).
    int frames = 0;
    /// Headless only: seconds of game time to run (0: use `frames`, or until quit).
    float seconds = 0.f;
    /// Window only: the mouse, touches and keys reach the game (off while a replay or the autoplayer plays).
    bool acceptInput = true;
    /// Window only: called before each frame with its measured time, which it may replace; false ends the run.
    std::function<bool(float& frameTime)> beforeFrame;
};

}  // namespace veka
