#include "platform/render/gl/Application.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/sdl/SdlAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/gl/GameWindow.h"
#include "platform/render/gl/GlRenderBackend.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/Clipboard.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/StoragePaths.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/video/web/WebVideoDecoder.h"
#else
#include "platform/video/ffmpeg/FfmpegVideoDecoder.h"
#endif

namespace veka {

namespace {

#ifdef __EMSCRIPTEN__
using PlatformVideoDecoder = WebVideoDecoder;
#else
using PlatformVideoDecoder = FfmpegVideoDecoder;
#endif

KeyCode MapKey(SDL_Keycode k) {
    // Letters and digits are mapped by offset, which needs both enumerations to run in unbroken
    // order: SDLK_c becomes KeyCode::A + 2.
    if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (k - SDLK_0));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_F11: return KeyCode::F11;
        case SDLK_F12: return KeyCode::F12;
        // Other keys give None, which the event loop does not pass on.
        default: return KeyCode::None;
    }
}

std::string ScreenshotName() {
    std::string dir = StoragePaths::DataDir() + "/Screenshots";
    AtomicFile::EnsureFolder(dir);
    // The stamp takes 15 characters and a terminator.
    char stamp[32];
    std::time_t t = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&t));
    return dir + "/veka-" + stamp + ".png";
}

// Touch-screen fingers get ids from 1; the mouse is finger 0.
struct FingerMap {
    std::vector<std::pair<SDL_FingerID, int>> ids;
    // Returns the finger's id, or -1 for an unknown finger when `create` is false, as for a move
    // or lift whose touch-down was never seen.
    int Get(SDL_FingerID f, bool create) {
        for (auto& p : ids)
            if (p.first == f) return p.second;
        if (!create) return -1;
        int id = 1;
        // Finds the lowest free id. With 1 and 3 taken, 1 is rejected, 2 is free and the `break`
        // leaves before the increment, so the new finger gets 2.
        for (bool used = true; used; ++id) {
            used = false;
            for (auto& p : ids) used |= p.second == id;
            if (!used) break;
        }
        ids.emplace_back(f, id);
        return id;
    }
    void Release(SDL_FingerID f) { std::erase_if(ids, [f](auto& p) { return p.first == f; }); }
};

// The events that feed `Input` (window, quit and resize events are not).
bool IsInput(Uint32 type) {
    switch (type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return true;
        default: return false;
    }
}

// Where a run stops: after `frames` frames or `seconds` of unscaled time, whichever comes first.
struct RunLimit {
    int frames = 0;
    float seconds = 0.f;
    // A limit of 0 in either field means that field sets none; with both 0 the run goes on until
    // something asks it to quit.
    bool bounded() const { return frames > 0 || seconds > 0.f; }
    bool Reached(int framesDone, double secondsDone) const {
        // The tolerance accepts a sum of frame times that rounding has left a hair under the
        // limit, which would otherwise cost an extra frame.
        return (frames > 0 && framesDone >= frames) || (seconds > 0.f && secondsDone >= double(seconds) - 1e-6);
    }
};

// Holds frames to a period when the swap does not wait for the display (vsync asked but not honoured, as
// software OpenGL under X does), or always when a rate was chosen. Sleeps; never spins.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    // `fps` must be above 0 because the period is its inverse; RunWindowed passes either a
    // positive option or RefreshRate, which never returns less than 1.
    FramePacer(int fps, bool always)
        : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps))),
          always_(always),
          start_(Clock::now()) {}
    /// After the swap: a frame much shorter than the period (the swap did not wait) sleeps the rest.
    void Wait() {
        const auto now = Clock::now();
        // At 60 fps the period is about 16.7 ms and three quarters of it 12.5 ms. A frame that
        // took 4 ms sleeps until the target; one that took 14 ms counts as having waited for the
        // display and is let through, unless a rate was chosen.
        const auto target = start_ + period_;
        if (now < target && (always_ || now - start_ < period_ * 3 / 4)) {
            std::this_thread::sleep_until(target);
            start_ = target;  // keeps the cadence despite the sleep's lateness
        } else {
            // A late frame starts a new cadence from now, so no run of short frames follows to
            // catch up.
            start_ = now;
        }
    }

private:
    Clock::duration period_;
    bool always_;
    // The start of the current period; the first one begins when the pacer is built.
    Clock::time_point start_;
};

// Window events after which the picture on screen may be gone or stale.
bool LosesPicture(Uint8 windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED: return true;
        default: return false;
    }
}

// The display's refresh rate, 60 when unknown.
int RefreshRate(SDL_Window* window) {
    SDL_DisplayMode mode{};
    // SDL returns 0 for success here, and a refresh rate of 0 means the display did not tell it.
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

// Mesa's software renderer starts a thread per core; two keep it quick without taking the machine.
void LimitSoftwareRendererThreads() { setenv("LP_NUM_THREADS", "2", 0); }

// The last drawn frame to the PNG asked on the command line; the result on the terminal.
bool WriteRequestedScreenshot(const std::string& file) {
    // A false result becomes exit code 1 in the run loops.
    if (!ScreenCapture::CaptureNow(file)) return false;
    std::printf("veka: screenshot written: %s\n", file.c_str());
    return true;
}

}  // namespace

bool Application::DisplayAvailable() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#else
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
#endif
}

void Application::InstallHeadlessBackends(Engine& engine) {
    if (!engine.GetSystem<RenderSystem>()) engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>()));
    AudioBackend::Install(nullptr);
    PlatformVideoDecoder::Install();
}

int Application::RunHeadless(Engine& engine, const WindowOptions& options) {
    // The null backend draws nothing to capture, so a screenshot needs the offscreen path.
    if (!options.screenshot.empty()) return RunOffscreen(engine, options);
    InstallHeadlessBackends(engine);
    Log::Info(DisplayAvailable() ? "veka: running headless" : "veka: no display found, running headless");
    return RunFixedSteps(engine, options);
}

// Advances the engine by 1/60 second a frame, however long the frame really took, unless
// `beforeFrame` sets another step. Returns 1 if a requested screenshot could not be written,
// otherwise 0.
int Application::RunFixedSteps(Engine& engine, const WindowOptions& options) {
    const RunLimit limit{options.frames, options.seconds};
    int rc = 0;
    double seconds = 0.0;
    for (int done = 0; !engine.quitRequested();) {
        auto start = std::chrono::steady_clock::now();
        float dt = 1.f / 60.f;
        // A driven run (replay, autoplay) sets the frame's time and says when it is over.
        if (options.beforeFrame && !options.beforeFrame(dt)) {
            // `beforeFrame` has ended the run before this frame was made, so the picture is that
            // of the frame before.
            if (!options.screenshot.empty() && !WriteRequestedScreenshot(options.screenshot)) rc = 1;
            break;
        }
        Input::BeginFrame();
        engine.Frame(dt);
        ++done;
        seconds += dt;
        if (limit.Reached(done, seconds)) {
            if (!options.screenshot.empty() && !WriteRequestedScreenshot(options.screenshot)) rc = 1;
            break;
        }
        // A run without a limit is held to about 60 frames per second of real time; one with a
        // limit goes as fast as it can.
        if (!limit.bounded()) std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    }
    // Skipped when the engine asked to quit itself, so Quit is not called a second time.
    if (!engine.quitRequested()) engine.Quit();
    return rc;
}

int Application::RunOffscreen(Engine& engine, const WindowOptions& options) {
    // A real drawing without a display: SDL's offscreen driver over EGL (Mesa), in a window never shown.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    LimitSoftwareRendererThreads();
    WindowOptions hidden = options;
    hidden.fullscreen = false;
    hidden.vsync = false;
    GameWindow window;
    auto gl = std::make_unique<GlRenderBackend>();
    if (!window.Open(hidden) || !gl->Init()) {
        std::fprintf(stderr, "veka: --screenshot without a window needs an offscreen OpenGL context (EGL), and none "
                             "could be made; no screenshot written\n");
        return 1;
    }
    GlRenderBackend* backend = gl.get();
    engine.AddSystem(std::make_unique<RenderSystem>(std::move(gl)));
    AudioBackend::Install(nullptr);
    PlatformVideoDecoder::Install();
    Log::Info("veka: running headless, drawing offscreen for the screenshot");
    const int rc = RunFixedSteps(engine, options);
    backend->Detach();
    return rc;
}

namespace {

// One window and what a frame needs between frames: the main loop runs it frame by frame, on the desktop in a
// loop, in the browser from the page's animation frames.
struct WindowRun {
    Engine& engine;
    const WindowOptions& options;
    GameWindow window;
    GlRenderBackend* backend = nullptr;
    FramePacer pacer;
    RunLimit limit;
    FingerMap fingers;
    bool mouseDown = false;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    int frame = 0;
    double seconds = 0.0;
    int rc = 0;
    bool screenSaverOff = false;

    WindowRun(Engine& e, const WindowOptions& o, int fps)
        : engine(e), options(o), pacer(fps, o.fps > 0), limit{o.frames, o.seconds} {
        fingers.ids.reserve(10);
    }

    void HandleEvent(const SDL_Event& e) {
        const float scale = window.pixelScale();
        auto toScreen = [&](float x, float y) { return Vector2(x * scale, float(Screen::height) - y * scale); };
        if (!options.acceptInput && IsInput(e.type)) return;
        switch (e.type) {
            case SDL_QUIT: engine.Quit(); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine.SetApplicationFocus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine.SetApplicationFocus(false);
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) window.RefreshScreen();
                if (LosesPicture(e.window.event)) backend->Invalidate();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                bool down = e.type == SDL_KEYDOWN;
                if (down && !e.key.repeat) {
                    bool altEnter = e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT);
                    if (e.key.keysym.sym == SDLK_F11 || altEnter) {
                        window.ToggleFullscreen();
                        backend->Invalidate();
                    }
                    if (e.key.keysym.sym == SDLK_F12) ScreenCapture::CaptureScreenshot(ScreenshotName());
                }
                if (e.key.repeat) break;
                KeyCode k = MapKey(e.key.keysym.sym);
                if (k != KeyCode::None) Input::Key(k, down);
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Input::SetMousePosition(toScreen(float(e.motion.x), float(e.motion.y)));
                if (mouseDown) Input::TouchMove(0, toScreen(float(e.motion.x), float(e.motion.y)));
                break;
            case SDL_MOUSEWHEEL:
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                Input::MouseWheel({float(e.wheel.x), float(e.wheel.y)});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                Vector2 p = toScreen(float(e.button.x), float(e.button.y));
                Input::SetMousePosition(p);
                Input::MouseButton(button, down);
                if (button == 0) {
                    if (down && !mouseDown) Input::TouchDown(0, p);
                    if (!down && mouseDown) Input::TouchUp(0, p);
                    mouseDown = down;
                }
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                Vector2 p(e.tfinger.x * float(Screen::width), (1.f - e.tfinger.y) * float(Screen::height));
                int id = fingers.Get(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (id < 0) break;
                if (e.type == SDL_FINGERDOWN) Input::TouchDown(id, p);
                else if (e.type == SDL_FINGERMOTION) Input::TouchMove(id, p);
                else {
                    Input::TouchUp(id, p);
                    fingers.Release(e.tfinger.fingerId);
                }
                break;
            }
            default: break;
        }
    }

    /// One frame: events, the game, the picture. False once the game has quit.
    bool Step() {
        if (engine.quitRequested()) return false;
        Input::BeginFrame();
        SDL_Event e;
        while (SDL_PollEvent(&e)) HandleEvent(e);
        if (Screen::fullScreen != bool(SDL_GetWindowFlags(window.sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP)) {
            window.SetFullscreen(Screen::fullScreen);
            backend->Invalidate();
        }
        bool neverSleep = Screen::sleepTimeout == Screen::kNeverSleep;
        if (neverSleep != screenSaverOff) {
            neverSleep ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
            screenSaverOff = neverSleep;
        }
        auto now = std::chrono::steady_clock::now();
        float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.25f);
        last = now;
        if (options.beforeFrame && !options.beforeFrame(dt)) {
            // A driven run that ends early still leaves the picture asked for: its last frame.
            if (!options.screenshot.empty() && !WriteRequestedScreenshot(options.screenshot)) rc = 1;
            engine.Quit();
            return false;
        }
        engine.Frame(dt);
        ++frame;
        seconds += dt;
        if (limit.Reached(frame, seconds)) {
            if (!options.screenshot.empty() && !WriteRequestedScreenshot(options.screenshot)) rc = 1;
            engine.Quit();
        }
        // A frame equal to the one on screen was not drawn: nothing to present, the pacer still holds the rate.
        if (backend->frameChanged()) window.Swap();
#ifndef __EMSCRIPTEN__
        pacer.Wait();  // the browser calls each frame at the display's pace
#endif
        return true;
    }

    int Finish() {
        Log::Info("Frames: " + std::to_string(backend->framesDrawn()) + " drawn, " +
                  std::to_string(backend->framesKept()) + " unchanged and not drawn again");
        backend->Detach();
        AudioBackend::Install(nullptr);
        Clipboard::Install({});
        return rc;
    }
};

#ifdef __EMSCRIPTEN__
void BrowserFrame(void* run) {
    auto* r = static_cast<WindowRun*>(run);
    if (r->Step()) return;
    emscripten_cancel_main_loop();
    const int rc = r->Finish();
    if (r->options.afterRun) r->options.afterRun(rc);
}
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
/// Called by the page when it is hidden (no frame may follow: the tab may be closed): the game saves as when
/// it loses focus, and the page then stores the files.
extern "C" EMSCRIPTEN_KEEPALIVE void veka_page_hidden() {
    if (Engine::HasCurrent()) Engine::Current().SetApplicationFocus(false);
    Preferences::Save();
}
#endif

int Application::RunWindowed(Engine& engine, const WindowOptions& options) {
    if (!DisplayAvailable()) return RunHeadless(engine, options);
    LimitSoftwareRendererThreads();
    // Lives as long as the page in the browser, whose main loop outlives this call.
    auto run = std::make_unique<WindowRun>(engine, options, 60);
    auto gl = std::make_unique<GlRenderBackend>();
    if (!run->window.Open(options) || !gl->Init()) {
#ifdef __EMSCRIPTEN__
        // A page has nothing to fall back to: it shows why it stopped.
        std::fprintf(stderr, "veka: no WebGL 2 drawing\n");
        std::abort();
#endif
        return RunHeadless(engine, options);
    }
    run->backend = gl.get();
    engine.AddSystem(std::make_unique<RenderSystem>(std::move(gl)));
    if (auto audio = SdlAudioBackend::Create()) AudioBackend::Install(std::move(audio));
    else AudioBackend::Install(nullptr);
    PlatformVideoDecoder::Install();
    Clipboard::Install([](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; });

    const int fps = options.fps > 0 ? options.fps : RefreshRate(run->window.sdl());
    run->pacer = FramePacer(fps, options.fps > 0);
    Log::Info("Frames: at most " + std::to_string(fps) + " per second" +
              (options.fps > 0 ? " (--fps)" : " when the swap does not wait for the display"));
#ifdef __EMSCRIPTEN__
    // Never returns: the page runs the frames, and `afterRun` ends the run.
    emscripten_set_main_loop_arg(BrowserFrame, run.release(), 0, true);
    return 0;
#else
    while (run->Step()) {
    }
    return run->Finish();
#endif
}

}  // namespace veka
