// Frame time of the two bow missions at their heaviest, headless: every target moving, the whole pool of
// arrows in flight, the zoom playing; and of the start tutorial with its demonstration running.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "gestures/BowJoystickGesture.h"
#include "levels/cascade/CascadeScene.h"
#include "levels/passerelle/PasserelleManager.h"
#include "levels/passerelle/PasserelleScene.h"
#include "mission/GameplayManager.h"
#include "mission/Tutorial.h"
#include "platform/animation/Animator.h"
#include "platform/app/EngineSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Screen.h"
#include "platform/services/Localization.h"
#include "platform/services/Log.h"
#include "powers/ZoomBow.h"
#include "targets/Target.h"
#include "throwing/Projectile.h"
#include "throwing/ProjectileManager.h"
#include "tournament/GameManager.h"
#include "tournament/TournamentContent.h"

namespace {

using namespace veka;

// Brings the engine to a running bow mission in a fixed order: the game manager and its player are
// set up in the menu scene, the mission is chosen, and only then is the bow scene loaded. With
// play false it stops there and leaves the start tutorial up.
void Start(Engine& engine, uint32_t missionId, void (*build)(Scene&), bool play = true) {
    // Loaded on the first call and shared by the later benchmarks of the process.
    static const TournamentContent content = TournamentContent::Load();
    engine.scenes().Register(0, "menu", [](Scene&) {});
    engine.scenes().Register(1, "bow", [build](Scene& s) { build(s); });
    engine.scenes().LoadScene(0);
    engine.Frame(1.f / 60.f);
    auto* game = GameObject::Create("GameManager")->AddComponent<GameManager>();
    game->ApplyContent(content);
    game->gameType = GameType::TOURNAMENT;
    game->ResetStartGame();
    // A ninja strong with the bow: the zoom is offered.
    uint32_t archer = 0;
    // There is no early exit, so the last character whose force is the bow is taken. If there is
    // none, the id stays 0.
    for (const Character& c : content.characters)
        if (c.Force() == MissionType::BOW) archer = c.id;
    game->AddPlayer(archer, PlayerType::HUMAN);
    game->SelectFirstPlayer();
    game->SelectCompetition(1);
    game->RunMission(missionId);
    engine.Frame(1.f / 60.f);
    engine.scenes().LoadScene(1);
    engine.Frame(1.f / 60.f);
    GameplayManager* gameplay = GameplayManager::Current();
    if (!play) return;
    if (gameplay->_startTutorial) gameplay->_startTutorial->Hide();
    // Tested only after the tutorial is hidden, so that a game already under way is not started
    // twice.
    if (!gameplay->gameStarted()) gameplay->PlayGame();
    // Every ring target crossing at once.
    if (PasserelleManager* m = PasserelleManager::Instance())
        for (const Ref<Target>& t : m->_poolTarget)
            if (t && t->animator) t->animator->SetTrigger("Invoke");
    // Two simulated seconds for the targets to get moving before the zoom starts and before
    // anything is timed.
    engine.RunFrames(120);
    // A mission in which no zoom was offered has no such object and goes on without it. The
    // zoom_playing counter then reads 0.
    if (GameObject* go = GameObject::Find("ZoomBow")) {
        auto* zoom = go->GetComponent<ZoomBow>();
        // The reload and active flags are forced before Play(), so the zoom does not depend on
        // having been charged in play.
        zoom->isReloading = false;
        zoom->isActive = true;
        zoom->playingTime = 0.f;  // zoomed for the whole run
        zoom->Play();
    }
}

/// Throws every pooled arrow that is not flying at the sky, from the bow.
void Volley(const BowJoystickGesture& bow) {
    ProjectileManager* launcher = ProjectileManager::Instance();
    const Vector3 from = bow.ArrowStart->position();
    int i = 0;
    for (const Ref<Projectile>& p : launcher->protectilesPool) {
        // Counted before the skip below, so the direction belongs to the slot in the pool and not
        // to the number of arrows thrown. The fifth slot gets x = 5 % 5 - 2 = -2 and y = 5 % 3 =
        // 2, always 40 units ahead.
        ++i;
        // Empty slots and arrows still in flight are passed over. An arrow that is inactive or has
        // stopped is thrown again.
        if (!p || (p->gameObject()->activeSelf() && p->ThrowSimulation() && p->ThrowSimulation()->isThrowing())) continue;
        launcher->ThrowProjectile(from, from + Vector3(float(i % 5) - 2.f, float(i % 3), 40.f), ThrowType::LINEAR,
                                  p.Get());
    }
}

void Run(benchmark::State& state, uint32_t missionId, void (*build)(Scene&)) {
    Log::SetQuiet(true);
    Screen::SetResolution(1920, 1080);
    Localization::LoadLanguages();
    Engine engine;
    InstallStandardSystems(engine);
    Start(engine, missionId, build);
    // Used without a null check: a scene passed to Run has to contain a BowGesture object with
    // this component.
    auto* bow = GameObject::Find("BowGesture")->GetComponent<BowJoystickGesture>();
    int frame = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Every 30 frames, half a simulated second, beginning with the first timed frame, so
        // arrows that have come to rest are soon back in the air.
        if (frame++ % 30 == 0) Volley(*bow);
        engine.Frame(1.f / 60.f);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    state.counters["components"] = double(engine.componentCount());
    // Share of a 16.7 ms frame, in percent.
    state.counters["frame_pct"] = seconds / double(std::max<int64_t>(1, state.iterations())) / 16.7e-3 * 100.0;
    GameObject* zoom = GameObject::Find("ZoomBow");
    state.counters["zoom_playing"] = zoom && zoom->GetComponent<ZoomBow>()->IsPlaying() ? 1 : 0;
    // A snapshot after the last frame, using the same test as Volley. It shows whether the pool
    // really was in flight while the frames were timed.
    int flying = 0;
    for (const Ref<Projectile>& p : ProjectileManager::Instance()->protectilesPool)
        if (p && p->gameObject()->activeSelf() && p->ThrowSimulation() && p->ThrowSimulation()->isThrowing()) ++flying;
    state.counters["arrows_flying"] = flying;
}

void BM_PasserelleTutorial(benchmark::State& state) {
    Log::SetQuiet(true);
    Screen::SetResolution(1920, 1080);
    Localization::LoadLanguages();
    Engine engine;
    InstallStandardSystems(engine);
    // With false, Start returns before the tutorial is hidden, so the timed frames run with it
    // still up.
    Start(engine, 2, BuildPasserelleScene, false);
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) engine.Frame(1.f / 60.f);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    // 6000 frames in 1.002 s are 0.167 ms each, which gives 1 percent. The lower bound of 1 keeps
    // the division valid when no iteration ran.
    state.counters["frame_pct"] = seconds / double(std::max<int64_t>(1, state.iterations())) / 16.7e-3 * 100.0;
    GameObject* demo = GameObject::Find("Demonstration");
    // Tells whether the demonstration was really showing at the end. A 0 means the time belongs to
    // a scene without it.
    state.counters["demonstrating"] = demo && demo->activeInHierarchy() ? 1 : 0;
}
BENCHMARK(BM_PasserelleTutorial)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PasserelleHeaviest(benchmark::State& state) { Run(state, 2, BuildPasserelleScene); }
BENCHMARK(BM_PasserelleHeaviest)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_CascadeHeaviest(benchmark::State& state) { Run(state, 4, BuildCascadeScene); }
BENCHMARK(BM_CascadeHeaviest)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
