// Frame time of the kunai missions at their heaviest, headless: a deck of pirates all walking and looking
// ahead on one grid, and a crossing with every raven and squall diving at the boat over the scrolling sea,
// with and without the slow motion playing.
#include <benchmark/benchmark.h>

#include <vector>

#include "levels/barque/BarqueManager.h"
#include "levels/barque/Basic3DMovement.h"
#include "levels/barque/DivingAttack.h"
#include "levels/pirate/GridMovement.h"
#include "platform/app/EngineSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/Log.h"
#include "powers/SlowKunai.h"
#include "targets/Target.h"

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
