// One engine frame with 1,000 updating components and 1,000 routines waiting on scaled time.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/Log.h"

namespace {
using namespace veka;

class Mover : public Component {
public:
    float speed = 1.f;
    // Speeds run from 0 to 6, so the 143 movers with speed 0 still make the call but do not change
    // place.
    void Update() override { transform()->Translate(Vector3(0, 0, speed * Time::deltaTime)); }
};

class Waiter : public Component {
public:
    int beats = 0;
    void Start() override { StartRoutine(Loop()); }
    Routine Loop() {
        for (;;) {
            // At 60 frames a second this wait lasts 60,000 frames. What is timed is mostly the
            // cost of routines that are waiting, not of waking them.
            co_await WaitSeconds(1000.f);
            ++beats;
        }
    }
};

void BM_EngineFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    Engine engine;
    for (int i = 0; i < 1000; ++i) {
        GameObject* go = GameObject::Create("Mover");
        go->AddComponent<Mover>()->speed = float(i % 7);
        GameObject::Create("Waiter")->AddComponent<Waiter>();
    }
    engine.Frame(1.f / 60);  // joins and starts
    for (auto _ : state) engine.Frame(1.f / 60);
    // Read after the loop, so the figure tells whether the routines are still there at the end.
    state.counters["routines"] = double(engine.routines().Count());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
