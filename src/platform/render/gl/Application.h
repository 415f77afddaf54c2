#pragma once
#include "platform/render/gl/WindowOptions.h"

namespace veka {

class Engine;

/// Runs the main loop in a window or headless, with the matching drawing, sound and video backends.
class Application {
public:
    /// True when an X11 or Wayland display is named in the environment.
    static bool DisplayAvailable();
    /// Null drawing and sound, FFmpeg video decoding (so that videos end on time).
    static void InstallHeadlessBackends(Engine& engine);
    /// Opens the window and runs until the game quits (or `frames`); falls back to headless (and says so)
    /// when the window cannot open. Returns the process exit code.
    static int RunWindowed(Engine& engine, const WindowOptions& options);
    /// Runs `frames` frames (or `seconds`) of 1/60 s; with neither, runs at real pace until the game quits.
    static int RunHeadless(Engine& engine, const WindowOptions& options);
};

}  // namespace veka
