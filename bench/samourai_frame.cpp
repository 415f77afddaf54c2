// Frame time of the procession at its heaviest, headless: every walker on the road, the lightning volley
// playing and the whole shuriken pool in flight.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/LevelTable.h"
#include "levels/samourai/SamouraiManager.h"
#include "levels/samourai/SamouraiScene.h"
#include "mission/Chronometer.h"
#include "mission/Tutorial.h"
#include "platform/app/EngineSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/services/Log.h"
#include "powers/LightningShuriken.h"
#include "targets/TargetLife.h"
#include "throwing/ProjectileManager.h"
#include "tournament/GameManager.h"
#include "tournament/TournamentContent.h"

namespace {

using namespace veka;

// Everything before the loop over state is untimed set-up, and each timed iteration advances the
// simulation by one fixed 1/60 s step, whatever the real time taken.
void BM_SamouraiHeaviestFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    Engine engine;
    InstallStandardSystems(engine);
    LevelTable::Install();
    // Static, so the content is loaded once even when the library calls this function again to
    // settle its iteration count, and the captureless lambda below can still use it.
    static const TournamentContent content = TournamentContent::Load();
    engine.scenes().Register(0, "SAMOURAI", [](Scene& scene) {
        GameObject::Create("GameManager")->AddComponent<GameManager>()->ApplyContent(content);
        BuildSamouraiScene(scene);
    });
    engine.scenes().LoadScene(0);
    SamouraiManager* manager = SamouraiManager::Instance();
    // The most walkers the scene holds, close together, so that all of them walk at once.
    manager->_amountSamurai = int(manager->_poolSamurai.size());
    manager->_amountGeisha = int(manager->_poolGeisha.size());
    engine.Frame(1.f / 60.f);
    manager->SecondBetweenInvokeTarget(0.5f);
    manager->_startTutorial->Hide();
    manager->PlayGame();
    manager->chronometer->Time(1e6f);
    // The cast is unchecked: every pooled target must be a TargetLife. The huge health keeps hits
    // from thinning the load during the run.
    for (const Ref<Target>& w : manager->_poolTargets) static_cast<TargetLife*>(w.Get())->maxHealth = 1e9f;
    // 540 steps of 1/60 s simulate 9 s, which is 18 intervals of the 0.5 s set above.
    for (int i = 0; i < 60 * 9; ++i) engine.Frame(1.f / 60.f);
    LightningShuriken* power = manager->lightningShuriken.Get();
    power->gameObject()->SetActive(true);
    power->secondBetweenThrow = 0.2f;
    power->amountThrowShuriken = 1000;
    power->reloadTime = 0.f;
    power->Reload();
    engine.Frame(1.f / 60.f);
    ProjectileManager* launcher = ProjectileManager::Instance();
    std::vector<Transform*> aims;
    // Looked up once, so that the timed loop pays for no search by name.
    for (const Ref<Target>& w : manager->_poolTargets) aims.push_back(w->transform()->Find("Body"));
    const Vector3 start(0.f, 1.5f, 0.5f);
    int frame = 0;
    for (auto _ : state) {
        if (!power->IsPlaying()) power->Play();
        // Throws on frames 0, 30, 60 and so on, every simulated half second. The modulo shares the
        // projectiles among the walkers: with 5 aims, projectile 7 goes to aims[2]. It needs at
        // least one aim.
        if (frame++ % 30 == 0)
            for (int i = 0; i < launcher->amountProjectileInScene; ++i)
                launcher->ThrowProjectile(start, aims[size_t(i) % aims.size()], ThrowType::HOMING, nullptr, Vector3(0.f), true);
        engine.Frame(1.f / 60.f);
    }
    state.counters["components"] = double(engine.componentCount());
}
// Wall-clock time, rather than the main thread's CPU time, decides how many iterations run.
BENCHMARK(BM_SamouraiHeaviestFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
