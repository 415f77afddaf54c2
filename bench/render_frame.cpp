// Frame time of the drawing sample scene, headless (null backend) and in a 1280 × 720 OpenGL window; of a
// still menu-like scene in that window, kept on screen (0) or drawn again every frame (1); and of the heaviest
// interface of the game drawn every frame: the practice room ended, its end panel and result sheet shown, a
// lucky-card popup over them.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <memory>
#include <algorithm>
#include <chrono>
#include <ctime>

#include "app/SceneRegistry.h"
#include "levels/practice/PracticeScene.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/app/EngineSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/Application.h"
#include "platform/render/gl/GameWindow.h"
#include "platform/render/gl/GlRenderBackend.h"
#include "platform/services/Localization.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "popups/Popup.h"
#include "popups/PopupManager.h"
#include "samples/SampleScene.h"
#include "scenes/SceneTable.h"
#include "services/SceneAudio.h"
#include "tournament/TournamentContent.h"

namespace {

using namespace veka;

void Report(benchmark::State& state, Engine& engine) {
    state.counters["components"] = double(engine.componentCount());
    // The time of the last frame drawn, not an average. The counter is left out if the engine has
    // no RenderSystem.
    if (auto* r = engine.GetSystem<RenderSystem>()) state.counters["draw_ms"] = r->lastDrawMs;
}

void BM_SampleSceneNull(benchmark::State& state) {
    Log::SetQuiet(true);
    Screen::SetResolution(1280, 720);
    Engine engine;
    // Only the render system is added here, so the figure leaves out the other standard systems.
    engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>()));
    SampleScene::Register(engine.scenes(), 0);
    engine.scenes().LoadScene(0);
    // Ten frames run before the timing starts, so the cost of the first ones stays out of the
    // average.
    engine.RunFrames(10);
    for (auto _ : state) engine.Frame(1.f / 60.f);
    Report(state, engine);
}
BENCHMARK(BM_SampleSceneNull)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SampleSceneGl(benchmark::State& state) {
    Log::SetQuiet(true);
    if (!Application::DisplayAvailable()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    GameWindow window;
    WindowOptions options;
    // With vertical sync on, each swap could wait for the screen, and the benchmark would measure
    // the refresh rate.
    options.vsync = false;
    auto gl = std::make_unique<GlRenderBackend>();
    // The order matters: the backend needs the OpenGL context the window brings, and a window that
    // fails to open keeps Init() from being called.
    if (!window.Open(options) || !gl->Init()) {
        state.SkipWithError("no OpenGL 3.3 window");
        return;
    }
    // Ownership moves to the RenderSystem below. This pointer is for reading the counters and must
    // not be used once the engine is gone.
    GlRenderBackend* backend = gl.get();
    {
        // The inner block destroys the engine and its backend while the window, and with it the
        // OpenGL context, still exists.
        Engine engine;
        engine.AddSystem(std::make_unique<RenderSystem>(std::move(gl)));
        SampleScene::Register(engine.scenes(), 0);
        engine.scenes().LoadScene(0);
        engine.RunFrames(10);
        for (auto _ : state) {
            engine.Frame(1.f / 60.f);
            window.Swap();
            // OpenGL may queue commands and return at once. Waiting for them here keeps each
            // frame's drawing inside its own iteration.
            glFinish();
        }
        state.counters["draw_calls"] = backend->drawCalls();
        Report(state, engine);
        // Called while both the engine, which owns the backend, and the window are still alive.
        backend->Detach();
    }
}
BENCHMARK(BM_SampleSceneGl)->Unit(benchmark::kMillisecond)->UseRealTime();

// A veil, a panel with a text and two buttons, over a few sprites: nothing moves.
void BuildStillScene() {
    // One texture is shared by the eight sprites, each of which gets a Sprite of its own.
    auto plain = std::make_shared<Texture>(64, 64);
    plain->Fill(Color(0.8f, 0.3f, 0.2f, 1));
    plain->Apply();
    for (int i = 0; i < 8; ++i) {
        auto* s = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
        s->sprite = Sprite::Create(plain);
        // Spreads the sprites from x = -4 to 3, with heights going round -1, 0 and 1.
        s->transform()->SetPosition({float(i) - 4.f, float(i % 3) - 1.f, 0});
    }
    auto* canvas = GameObject::Create("canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    // Gives each element its RectTransform, size and place before the caller adds an Image or a
    // Text to it. Places are relative to the parent, so the buttons go with the panel.
    auto element = [&](const char* name, Vector2 size, Vector2 at, Transform* parent) {
        auto* go = GameObject::Create(name, parent);
        auto* rect = go->AddComponent<RectTransform>();
        rect->sizeDelta = size;
        rect->anchoredPosition = at;
        return go;
    };
    element("veil", {1280, 720}, {0, 0}, canvas->transform())->AddComponent<Image>()->color = Color(0, 0, 0, 0.6f);
    auto* panel = element("panel", {860, 420}, {0, 20}, canvas->transform());
    panel->AddComponent<Image>()->color = Color(0.93f, 0.87f, 0.75f, 1);
    auto* text = element("text", {700, 120}, {0, 60}, panel->transform())->AddComponent<Text>();
    text->text = "Every hit, graze and miss counts here as in a real trial.";
    text->fontSize = 30;
    text->color = Color(0.1f, 0.08f, 0.05f, 1);
    for (float x : {-300.f, 300.f})
        element("button", {134, 66}, {x, -150}, panel->transform())->AddComponent<Image>()->color =
            Color(0.6f, 0.15f, 0.12f, 1);
}

void BM_StillSceneGl(benchmark::State& state) {
    Log::SetQuiet(true);
    if (!Application::DisplayAvailable()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    GameWindow window;
    WindowOptions options;
    options.vsync = false;
    auto gl = std::make_unique<GlRenderBackend>();
    if (!window.Open(options) || !gl->Init()) {
        state.SkipWithError("no OpenGL 3.3 window");
        return;
    }
    GlRenderBackend* backend = gl.get();
    const bool drawEveryFrame = state.range(0) != 0;
    {
        Engine engine;
        engine.AddSystem(std::make_unique<RenderSystem>(std::move(gl)));
        BuildStillScene();
        engine.RunFrames(10);
        for (auto _ : state) {
            // Nothing moves in this scene, so without this call the backend could keep the picture
            // it has. This is the only difference between the two arguments.
            if (drawEveryFrame) backend->Invalidate();
            engine.Frame(1.f / 60.f);
            // A kept frame has nothing new to show, so the swap is spared as well.
            if (backend->frameChanged()) window.Swap();
            glFinish();
        }
        // Together with the next counter it shows which path was measured: argument 0 should
        // mostly keep frames, argument 1 should draw them.
        state.counters["drawn"] = double(backend->framesDrawn());
        state.counters["kept"] = double(backend->framesKept());
        Report(state, engine);
        backend->Detach();
    }
}
BENCHMARK(BM_StillSceneGl)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

double ProcessCpuMs() {
    // This clock adds up the processor time of all the process's threads, so it can run faster
    // than the wall clock. 2 s and 500,000,000 ns give 2,500 ms.
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void Press(const char* name) {
    // A name that is not found, or an object without a Button, is passed over silently. A broken
    // path through the screens therefore shows only in the later check for the result sheet.
    if (GameObject* go = GameObject::Find(name))
        if (auto* button = go->GetComponent<Button>()) button->Press();
}

/// The practice room played to its end (a fatal throw), then a lucky card found: the backdrop, two veils, the
/// end panel, the result sheet and a popup.
void BuildHeaviestScreen(Engine& engine) {
    // The caller has already added the RenderSystem, with the window's backend, before this adds
    // the rest.
    InstallStandardSystems(engine);
    AnimationSystem::Install(engine);
    Popup::RegisterAnimationEvents();
    Localization::LoadLanguages();
    Localization::SetCurrentLanguage("en");
    SceneRegistry::Install(std::make_shared<const TournamentContent>(TournamentContent::Load()),
                           std::make_shared<const SceneTable>(SceneTable::Load()));
    SceneRegistry::RegisterAll(engine.scenes());
    engine.scenes().LoadScene(kPracticeSceneIndex);
    engine.RunFrames(2);
    // The order is the path through the room, as each press relies on the screen the one before
    // led to. The simulated second after each gives its animations time to run.
    for (const char* step : {"Previous", "Start", "Fatal"}) {
        Press(step);
        engine.RunFor(1.f);
    }
    // Created once the room has ended, so the popup comes over an end panel that is already there.
    auto* popups = GameObject::Create("PopupManager")->AddComponent<PopupManager>();
    popups->NewLuckyCardDisplay(2);
    engine.RunFor(1.f);
}

constexpr int kWarmUpFrames = 30;

void BM_PracticeEndGl(benchmark::State& state) {
    Log::SetQuiet(true);
    if (!Application::DisplayAvailable()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    GameWindow window;
    WindowOptions options;
    options.vsync = false;
    auto gl = std::make_unique<GlRenderBackend>();
    if (!window.Open(options) || !gl->Init()) {
        state.SkipWithError("no OpenGL 3.3 window");
        return;
    }
    GlRenderBackend* backend = gl.get();
    {
        Engine engine;
        engine.AddSystem(std::make_unique<RenderSystem>(std::move(gl)));
        BuildHeaviestScreen(engine);
        if (!GameObject::Find("ResultSheet")) {
            state.SkipWithError("the result sheet is not shown");
            backend->Detach();
            return;
        }
        // The frames of the set-up were never presented nor finished: the driver still holds them. Warm up the
        // way the timed loop runs, so that it times its own frames only.
        for (int i = 0; i < kWarmUpFrames; ++i) {
            backend->Invalidate();
            engine.Frame(1.f / 60.f);
            window.Swap();
            glFinish();
        }
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ProcessCpuMs();
        for (auto _ : state) {
            backend->Invalidate();  // a still screen would be kept: draw it every time
            engine.Frame(1.f / 60.f);
            window.Swap();
            glFinish();
        }
        const double frames = double(std::max<int64_t>(1, state.iterations()));
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.counters["draw_calls"] = backend->drawCalls();
        // Against half a 60 Hz frame, the share a software renderer may take.
        state.counters["of_8.3ms"] = ms / frames / 8.3;
        // The work of every thread (the software renderer's too): steadier than the wall clock on a busy machine.
        state.counters["cpu_ms"] = (ProcessCpuMs() - cpuStart) / frames;
        Report(state, engine);
        backend->Detach();
    }
    // Pictures keep the names this window's context gave them: a next run loads its own.
    Resources::ClearAll();
}
BENCHMARK(BM_PracticeEndGl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
