/*
 * Opens an SDL2 window with an OpenGL context, publishes its size, density and fullscreen state
 * through `Screen`, and presents finished frames. `Open` has to succeed before the other methods
 * are used, because they pass `window_` to SDL without checking it. Changes of mode go through
 * `SetFullscreen`, which ends in `RefreshScreen`, so that `Screen` and `pixelScale_` follow the
 * window.
 */
#include "platform/render/gl/GameWindow.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/services/Log.h"

namespace veka {

namespace {
// The browser draws with WebGL 2, which is OpenGL ES 3.0; the desktop with OpenGL 3.3 core.
#ifdef __EMSCRIPTEN__
constexpr int kGlVersion = 30;
constexpr int kGlProfile = SDL_GL_CONTEXT_PROFILE_ES;
constexpr const char* kGlName = "ES 3.0 (WebGL 2)";
#else
// Ten times the major version plus the minor, the form `epoxy_gl_version` returns; `Open` splits
// 33 into 3 and 3 for the context attributes.
constexpr int kGlVersion = 33;
constexpr int kGlProfile = SDL_GL_CONTEXT_PROFILE_CORE;
constexpr const char* kGlName = "3.3 core";
#endif
}  // namespace

// Releases in reverse order of creation. Each check covers an `Open` that stopped early, since its
// failure paths leave what they acquired to this destructor.
GameWindow::~GameWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GameWindow::Open(const WindowOptions& options) {
    // Without these hints SDL also reports touches as mouse events and the reverse, so one tap
    // could arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("No window: ") + SDL_GetError());
        return false;
    }
    ownsVideo_ = true;
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlVersion / 10);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlVersion % 10);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kGlProfile);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Veka", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
                               flags);
    if (!window_) {
        Log::Error(std::string("No window: ") + SDL_GetError());
        return false;
    }
    Input::SetTouchScreen(SDL_GetNumTouchDevices() > 0);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Log::Error(std::string("No OpenGL ") + kGlName + " context: " + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Epoxy asks the current context for its version, hence the check after `SDL_GL_MakeCurrent`.
    if (epoxy_gl_version() < kGlVersion) {
        Log::Error(std::string("OpenGL ") + kGlName + " is needed; the driver offers " + std::to_string(epoxy_gl_version()));
        return false;
    }
    // Adaptive vsync when offered, else plain vsync.
    if (options.vsync) {
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    // `Screen::dpi` keeps its earlier value when the display reports no density.
    float ddpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        Screen::dpi = ddpi;
    Screen::fullScreen = options.fullscreen;
    RefreshScreen();
    Log::Info(std::string("Window: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

void GameWindow::RefreshScreen() {
    int dw = 0, dh = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    SDL_GetWindowSize(window_, &ww, &wh);
    // A window 1280 points wide with a drawable of 2560 pixels gives 2; a width of zero gives 1
    // instead of a division by zero.
    pixelScale_ = ww > 0 ? float(dw) / float(ww) : 1.f;
    Screen::SetResolution(dw > 0 ? dw : 1, dh > 0 ? dh : 1);
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
        // The desktop size is scaled to pixels too: 1920 at a scale of 1.5 becomes 2880. It never
        // falls below the current drawable; zero in both fields means the desktop size is unknown.
        Screen::largestWidth = std::max(Screen::width, int(std::lround(float(desktop.w) * pixelScale_)));
        Screen::largestHeight = std::max(Screen::height, int(std::lround(float(desktop.h) * pixelScale_)));
    } else {
        Screen::largestWidth = Screen::largestHeight = 0;
    }
}

void GameWindow::SetFullscreen(bool on) {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    Screen::fullScreen = on;
    RefreshScreen();
}

// Asks the window for its state rather than trusting `Screen::fullScreen`.
void GameWindow::ToggleFullscreen() { SetFullscreen(!(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP)); }

void GameWindow::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace veka
