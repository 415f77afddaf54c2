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
    /// Opens the window and runs until the game quits (or `frames` frames or `seconds` pass, whichever is
    /// first), at most `fps` frames per second; falls back to headless when the window cannot open.
    /// Returns the process exit code.
    static int RunWindowed(Engine& engine, const WindowOptions& options);
    /// Runs frames of 1/60 s until `frames` frames or `seconds` pass; with neither, at real pace until the
    /// game quits. A screenshot is drawn offscreen with OpenGL, or refused when no context can be made.
    static int RunHeadless(Engine& engine, const WindowOptions& options);

private:
    static int RunFixedSteps(Engine& engine, const WindowOptions& options);
    static int RunOffscreen(Engine& engine, const WindowOptions& options);
};

}  // namespace veka
