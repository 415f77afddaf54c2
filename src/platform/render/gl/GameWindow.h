#pragma once
#include <string>

#include "platform/render/gl/WindowOptions.h"

struct SDL_Window;

namespace veka {

/// The SDL2 window with its OpenGL 3.3 core context: resizable, high-DPI aware, vsync, fullscreen toggle.
class GameWindow {
public:
    ~GameWindow();
    /// Opens the window; false (and a log line) when no display or no suitable OpenGL is available.
    bool Open(const WindowOptions& options);
    void ToggleFullscreen();
    void SetFullscreen(bool on);
    /// Drawable size in pixels (larger than the window size on high-DPI screens); updates `Screen`.
    void RefreshScreen();
    void Swap();
    SDL_Window* sdl() const { return window_; }
    /// Drawable pixels per window point.
    float pixelScale() const { return pixelScale_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    float pixelScale_ = 1.f;
    bool ownsVideo_ = false;
};

}  // namespace veka
