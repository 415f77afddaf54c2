// Frame time of the hostage mission at its heaviest, headless: every mercenary of the wave up, the
// automatic-aim power playing and the whole shuriken pool in flight; with argument 1 the player's aids are on
// (tap to throw and the assisted aim's cone, which follow every target each frame).
#include <benchmark/benchmark.h>

#include <vector>

#include "common/AccessibilitySettings.h"
#include "levels/otage/OtageManager.h"
#include "levels/otage/OtageScene.h"
#include "mission/Chronometer.h"
#include "mission/Tutorial.h"
#include "platform/app/EngineSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "powers/AutoShuriken.h"
#include "targets/TargetLife.h"
#include "throwing/ProjectileManager.h"
#include "tournament/GameManager.h"
#include "tournament/TournamentContent.h"

namespace {

using namespace veka;

void BM_OtageHeaviestFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    // In memory only: the maintainer's stored settings stay as they are.
    Preferences::SetInt(AccessibilitySettings::TapToThrowKey, int(state.range(0)));
    Preferences::SetInt(AccessibilitySettings::AssistedAimKey, state.range(0) ? 20 : 0);
    Engine engine;
    InstallStandardSystems(engine);
    static const TournamentContent content = TournamentContent::Load();
    engine.scenes().Register(0, "OTAGE", [](Scene& scene) {
        GameObject::Create("GameManager")->AddComponent<GameManager>()->ApplyContent(content);
        BuildOtageScene(scene);
    });
    engine.scenes().LoadScene(0);
    OtageManager* manager = OtageManager::Instance();
    manager->currentRangeTarget = {{0, 3}, {3, int(manager->targets.size())}};
    engine.Frame(1.f / 60.f);
    manager->_startTutorial->Hide();
    manager->PlayGame();
    manager->chronometer->Time(1e6f);
    for (const auto& t : manager->targets) static_cast<TargetLife*>(t.Get())->maxHealth = 1e9f;  // stands through the run
    while (manager->_nbAppearTarget < int(manager->attributePositions.size())) engine.Frame(1.f / 60.f);
    manager->timeAppear = 1e6f;
    AutoShuriken* power = manager->autoShuriken.Get();
    power->gameObject()->SetActive(true);
    power->reloadTime = 0.f;
    power->playingTime = 0.f;
    power->Reload();
    engine.Frame(1.f / 60.f);
    power->Play();
    ProjectileManager* launcher = ProjectileManager::Instance();
    std::vector<Transform*> aims;
    for (const auto& [target, position] : manager->attributePositions) aims.push_back(target->transform()->Find("Body"));
    const Vector3 start(0.f, 1.5f, 0.5f);
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 30 == 0)
            for (int i = 0; i < launcher->amountProjectileInScene; ++i)
                launcher->ThrowProjectile(start, aims[size_t(i) % aims.size()], ThrowType::HOMING, nullptr, Vector3(0.f), true);
        engine.Frame(1.f / 60.f);
    }
    state.counters["components"] = double(engine.componentCount());
    Preferences::DeleteKey(AccessibilitySettings::TapToThrowKey);
    Preferences::DeleteKey(AccessibilitySettings::AssistedAimKey);
}
BENCHMARK(BM_OtageHeaviestFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
