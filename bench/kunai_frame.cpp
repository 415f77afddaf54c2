// Frame time of the kunai missions at their heaviest, headless: a deck of pirates all walking and looking
// ahead on one grid, and a crossing with every raven and squall diving at the boat over the scrolling sea,
// with and without the slow motion playing; then both missions as the game builds them.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/LevelTable.h"
#include "levels/barque/BarqueManager.h"
#include "levels/barque/BarqueScene.h"
#include "levels/barque/Basic3DMovement.h"
#include "levels/barque/DivingAttack.h"
#include "levels/pirate/GridMovement.h"
#include "levels/pirate/PirateManager.h"
#include "levels/pirate/PirateScene.h"
#include "mission/Chronometer.h"
#include "mission/Tutorial.h"
#include "platform/app/EngineSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/Log.h"
#include "powers/SlowKunai.h"
#include "targets/Target.h"
#include "tournament/GameManager.h"
#include "tournament/TournamentContent.h"

namespace {

using namespace veka;

constexpr int kLines = 6;
constexpr int kPirates = 16;
constexpr int kAttackers = 13;  // the most ravens and squalls of a crossing

std::vector<GridLine> Deck() {
    std::vector<GridLine> lines;
    for (int j = 0; j < kLines; ++j) lines.push_back({{-50.f, 0.f, 20.f - 3.f * j}, {50.f, 0.f, 20.f - 3.f * j}});
    return lines;
}

std::vector<GridMovement*>* walkers = nullptr;

void Pirates(const std::vector<GridLine>& deck) {
    for (int i = 0; i < kPirates; ++i) {
        GameObject* root = GameObject::Create("Pirate");
        GameObject* body = GameObject::Create("Body", root->transform());
        GameObject* hit = GameObject::Create("Hit", body->transform());
        hit->SetLayer(Layers::Target);
        auto* box = hit->AddComponent<BoxCollider>();
        box->SetSize({0.8f, 1.6f, 0.4f});
        auto* m = root->AddComponent<GridMovement>();
        m->main = Ref<Transform>(root->transform());
        m->myCollider = Ref<Collider>(box);
        m->maskRayCast = LayerMask(1 << Layers::Target);
        m->speed = 2.f;
        m->acceleration = 4.f;
        m->Grid(deck);
        m->InstantMoveOnLine(i % 3, i % 2 == 0, 0.05f * float(i));
        m->RunMove();
        if (walkers) walkers->push_back(m);
    }
}

std::vector<DivingAttack*> Attackers(Transform* boat) {
    std::vector<DivingAttack*> out;
    for (int i = 0; i < kAttackers; ++i) {
        GameObject* o = GameObject::Create("Raven");
        auto* attack = o->AddComponent<DivingAttack>();
        attack->boat = Ref<Transform>(boat);
        attack->speed = 3.f;
        attack->target = Ref<Target>(o->AddComponent<Target>());
        attack->target->Appear();
        out.push_back(attack);
    }
    return out;
}

void Restart(const std::vector<DivingAttack*>& attackers) {
    for (size_t i = 0; i < attackers.size(); ++i) {
        attackers[i]->transform()->SetPosition({-6.f + float(i), 5.f, 40.f});
        attackers[i]->Dive();
    }
}

void BM_KunaiHeaviestFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    Engine engine;
    InstallStandardSystems(engine);
    engine.scenes().Register(0, "KUNAI", [](Scene&) {
        auto* manager = GameObject::Create("Barque")->AddComponent<BarqueManager>();
        manager->maxHealth = 1e9f;
        GameObject* sea = MeshRenderer::CreatePrimitive(PrimitiveType::Plane, "Ocean");
        manager->ocean = Ref<MeshRenderer>(sea->GetComponent<MeshRenderer>());
        manager->ocean_mouvement = Ref<Basic3DMovement>(sea->AddComponent<Basic3DMovement>());
        Pirates(Deck());
    });
    std::vector<GridMovement*> pirates;
    walkers = &pirates;
    engine.scenes().LoadScene(0);
    walkers = nullptr;
    std::vector<DivingAttack*> attackers = Attackers(GameObject::Create("Boat")->transform());
    auto* slow = GameObject::Create("SlowKunai")->AddComponent<SlowKunai>();
    slow->reloadTime = 0.f;
    slow->playingTime = 1e6f;
    engine.Frame(1.f / 60.f);
    slow->Init();
    engine.Frame(1.f / 60.f);
    if (state.range(0)) slow->Play();
    Restart(attackers);
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 600 == 0) Restart(attackers);  // before any reaches the boat: all dive every frame
        engine.Frame(1.f / 60.f);
    }
    int walking = 0, diving = 0;
    for (const GridMovement* m : pirates) walking += m->Walking();
    for (const DivingAttack* a : attackers) diving += a->Diving();
    state.counters["walking"] = walking;
    state.counters["diving"] = diving;
    state.counters["slow_motion"] = slow->IsPlaying();
}
// Arg 1 with the slow motion playing (its slower clock also runs fewer physics steps a frame).
BENCHMARK(BM_KunaiHeaviestFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(3000);

/// The built scene of `level` in ELITE, its start tutorial passed and its clock stopped.
GameplayManager* Built(Engine& engine, const char* name, void (*build)(Scene&)) {
    Log::SetQuiet(true);
    InstallStandardSystems(engine);
    LevelTable::Install();
    static const TournamentContent content = TournamentContent::Load();
    static void (*builder)(Scene&) = nullptr;
    builder = build;
    engine.scenes().Register(0, name, [](Scene& scene) {
        auto* game = GameObject::Create("GameManager")->AddComponent<GameManager>();
        game->ApplyContent(content);
        game->difficultyType = DifficultyMode::ELITE;
        builder(scene);
    });
    engine.scenes().LoadScene(0);
    GameplayManager* mission = GameplayManager::Current();
    engine.Frame(1.f / 60.f);
    mission->_startTutorial->Hide();
    mission->PlayGame();
    mission->chronometer->Time(1e6f);
    engine.Frame(1.f / 60.f);
    return mission;
}

/// The deck as the game builds it: every pirate of the drawn grid walking and looking ahead, brought back to
/// its start before one boards.
void BM_BuiltDeckFrame(benchmark::State& state) {
    Engine engine;
    auto* deck = static_cast<PirateManager*>(Built(engine, "PIRATE", BuildPirateScene));
    const PirateManager::GridManager& grid = *deck->CurrentGrid();
    auto restart = [&grid] {
        for (const PirateManager::GridTarget& t : grid.targets) {
            t.gridMovement->InstantMoveOnLine(t.idLine, t.positiveMovement, t.percentPosition);
            t.gridMovement->RunMove();
        }
    };
    int frame = 0, walking = 0;
    for (auto _ : state) {
        if (frame++ % 240 == 0) restart();
        engine.Frame(1.f / 60.f);
    }
    for (const PirateManager::GridTarget& t : grid.targets) walking += t.gridMovement->Walking();
    state.counters["walking"] = walking;
    state.counters["ended"] = deck->isEnding;
}
BENCHMARK(BM_BuiltDeckFrame)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(3000);

/// The crossing as the game builds it: every raven and squall of the mode diving at the boat over the
/// scrolling sea, sent back out before any reaches it.
void BM_BuiltCrossingFrame(benchmark::State& state) {
    Engine engine;
    auto* crossing = static_cast<BarqueManager*>(Built(engine, "BARQUE", BuildBarqueScene));
    crossing->maxHealth = crossing->_health = 1e9f;
    std::vector<DivingAttack*> attackers;
    for (const Ref<Component>& c : crossing->Targets()) {
        auto* attack = c->GetComponent<DivingAttack>();
        attack->gameObject()->SetActive(true);
        attack->target->Appear();
        attackers.push_back(attack);
    }
    int frame = 0, diving = 0;
    for (auto _ : state) {
        if (frame++ % 120 == 0)
            for (size_t i = 0; i < attackers.size(); ++i) {
                attackers[i]->transform()->SetPosition({-6.f + float(i), 5.f, 20.f});
                attackers[i]->Dive();
            }
        engine.Frame(1.f / 60.f);
    }
    for (const DivingAttack* a : attackers) diving += a->Diving();
    state.counters["diving"] = diving;
    state.counters["ended"] = crossing->isEnding;
}
BENCHMARK(BM_BuiltCrossingFrame)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(3000);

/// The same engine with nothing in the scene: what the kunai rules add is the difference.
void BM_EmptyFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    Engine engine;
    InstallStandardSystems(engine);
    engine.scenes().Register(0, "EMPTY", [](Scene&) {});
    engine.scenes().LoadScene(0);
    engine.Frame(1.f / 60.f);
    for (auto _ : state) engine.Frame(1.f / 60.f);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
