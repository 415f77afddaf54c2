/*
 * Builds a small demo scene in which a timer routine raises numbered ticks and each tick spawns a
 * spinning object that is destroyed shortly after. The counters are shared by the whole file, so
 * the summary can be read without access to the scene.
 */
#include "samples/EngineSample.h"

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/events/Event.h"
#include "platform/services/Random.h"

namespace veka {

namespace {
int g_spawned = 0;
int g_ticks = 0;
int g_removed = 0;

/// Turns its object at a steady speed.
class Spinner : public Component {
public:
    float degreesPerSecond = 90.f;
    // Scaled by the frame time: 90 degrees per second over a 0.02 second frame turns 1.8 degrees.
    void Update() override { transform()->Rotate(Vector3(0, degreesPerSecond * Time::deltaTime, 0)); }
};

/// Raises `tick` every `period` seconds from a routine.
class Metronome : public Component {
public:
    float period = 0.5f;
    Event<int> tick;
    void Start() override { StartRoutine(Beat()); }

private:
    Routine Beat() {
        for (int n = 1;; ++n) {
            // The wait comes first, so tick 1 arrives one full period after the start.
            co_await WaitSeconds(period);
            tick.Invoke(n);
        }
    }
};

/// On each tick, spawns a short-lived spinner at a random place.
class Spawner : public Component {
public:
    void OnTick(int) {
        // Parented to the spawner's own object, so the sparks are also carried round by the root's
        // spinner.
        GameObject* go = GameObject::Create("Spark", transform());
        go->transform()->SetLocalPosition(Vector3(Random::Range(-3.f, 3.f), 0, Random::Range(-3.f, 3.f)));
        go->AddComponent<Spinner>()->degreesPerSecond = Random::Range(-360.f, 360.f);
        // At one tick every 0.5 seconds, a life of 1.5 seconds keeps about three sparks alive at
        // once.
        Destroy(go, 1.5f);
        ++g_spawned;
    }
    void OnDestroy() override {}
};

class Counter : public Component {
public:
    void OnDestroy() override { ++g_removed; }
};
}  // namespace

void RegisterEngineSample(SceneManager& scenes, int buildIndex) {
    scenes.Register(buildIndex, "EngineSample", [](Scene& scene) {
        // Zeroed on each build, so a rebuilt scene counts from the start.
        g_spawned = g_ticks = g_removed = 0;
        GameObject* root = scene.CreateGameObject("Sample");
        root->AddComponent<Spinner>();
        auto* metronome = root->AddComponent<Metronome>();
        auto* spawner = root->AddComponent<Spawner>();
        metronome->tick.AddWiredListener(Ref<Object>(spawner), [s = Ref<Spawner>(spawner)](int n) {
            if (s) s->OnTick(n);
        });
        metronome->tick.AddListener([](int) { ++g_ticks; });
        root->AddComponent<Counter>();
    });
}

std::string EngineSampleSummary() {
    return fmt::format("{} ticks, {} sparks spawned", g_ticks, g_spawned);
}

}  // namespace veka
