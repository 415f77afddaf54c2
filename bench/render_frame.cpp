// Frame time of the drawing sample scene: headless (null backend) and in a 1280 × 720 OpenGL window.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "samples/SampleScene.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/Application.h"
#include "platform/render/gl/GameWindow.h"
#include "platform/render/gl/GlRenderBackend.h"
#include "platform/services/Log.h"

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

}  // namespace

BENCHMARK_MAIN();
