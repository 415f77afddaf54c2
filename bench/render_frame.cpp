// Frame time of the drawing sample scene: headless (null backend) and in a 1280 × 720 OpenGL window; and of a
// still menu-like scene in that window, kept on screen (0) or drawn again every frame (1).
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "samples/SampleScene.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/Application.h"
#include "platform/render/gl/GameWindow.h"
#include "platform/render/gl/GlRenderBackend.h"
#include "platform/services/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using namespace veka;

void Report(benchmark::State& state, Engine& engine) {
    state.counters["components"] = double(engine.componentCount());
    if (auto* r = engine.GetSystem<RenderSystem>()) state.counters["draw_ms"] = r->lastDrawMs;
}

void BM_SampleSceneNull(benchmark::State& state) {
    Log::SetQuiet(true);
    Screen::SetResolution(1280, 720);
    Engine engine;
    engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>()));
    SampleScene::Register(engine.scenes(), 0);
    engine.scenes().LoadScene(0);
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
        SampleScene::Register(engine.scenes(), 0);
        engine.scenes().LoadScene(0);
        engine.RunFrames(10);
        for (auto _ : state) {
            engine.Frame(1.f / 60.f);
            window.Swap();
            glFinish();
        }
        state.counters["draw_calls"] = backend->drawCalls();
        Report(state, engine);
        backend->Detach();
    }
}
BENCHMARK(BM_SampleSceneGl)->Unit(benchmark::kMillisecond)->UseRealTime();

// A veil, a panel with a text and two buttons, over a few sprites: nothing moves.
void BuildStillScene() {
    auto plain = std::make_shared<Texture>(64, 64);
    plain->Fill(Color(0.8f, 0.3f, 0.2f, 1));
    plain->Apply();
    for (int i = 0; i < 8; ++i) {
        auto* s = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
        s->sprite = Sprite::Create(plain);
        s->transform()->SetPosition({float(i) - 4.f, float(i % 3) - 1.f, 0});
    }
    auto* canvas = GameObject::Create("canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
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
            if (drawEveryFrame) backend->Invalidate();
            engine.Frame(1.f / 60.f);
            if (backend->frameChanged()) window.Swap();
            glFinish();
        }
        state.counters["drawn"] = double(backend->framesDrawn());
        state.counters["kept"] = double(backend->framesKept());
        Report(state, engine);
        backend->Detach();
    }
}
BENCHMARK(BM_StillSceneGl)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
