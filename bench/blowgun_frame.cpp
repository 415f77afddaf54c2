// Frame time of the blowgun levels at their heaviest, headless: the courtyard with every guard cycling
// through sleep and the ninjas striding, and the village with both rails full and the hiding place popping,
// each with the whole dart pool in flight at the targets.
#include <benchmark/benchmark.h>

#include <vector>

#include "kit/ButtonState.h"
#include "levels/mercenaire/MercenaireManager.h"
#include "levels/mercenaire/RailManager.h"
#include "levels/surveillance/SurveillanceManager.h"
#include "levels/surveillance/SurveillanceNinja.h"
#include "platform/animation/Animator.h"
#include "platform/app/EngineSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CompositeCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/services/ContentFile.h"
#include "platform/services/Log.h"
#include "targets/HideTargetManager.h"
#include "targets/TargetMercenaire.h"
#include "targets/TargetSleep.h"
#include "throwing/ProjectileManager2D.h"
#include "throwing/ProjectileSprite.h"
#include "throwing/ThrowingSetup.h"

namespace {

using namespace veka;

// The simulated step of each frame, independent of the real time it takes, so that every run
// simulates the same seconds per frame.
constexpr float kDt = 1.f / 60.f;

// Creates the camera through GameObject::Create, so the callers load and activate their scene
// first. Volley later uses the returned pointer to turn target positions into screen points.
Camera* OrthographicCamera() {
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->isMainCamera = true;
    camera->orthographic = true;
    camera->orthographicSize = 7.73f;
    camera->transform()->SetPosition({0, 0, -10});
    return camera;
}

/// A flat target with its catch box and exact shape, on `controller`.
template <class T>
T* Flat(const char* name, const char* controller, const Vector3& at) {
    // Builds a root with the button state, animator and helper box, and under it a body with the
    // collider shape. T has to offer the fields wired here; the result is a raw pointer that the
    // callers keep in their lists for aiming.
    GameObject* root = GameObject::Create(name);
    root->transform()->SetPosition(at);
    auto* target = root->AddComponent<T>();
    target->mainTransform = root->transform();
    target->state = root->AddComponent<ButtonState>();
    auto* animator = root->AddComponent<Animator>();
    animator->SetController(controller);
    target->animator = animator;
    GameObject* body = GameObject::Create("Body", root->transform());
    // Bare objects without components: only the names and their place under the body matter here.
    for (const char* pose : {"Run", "Sleep", "Splash", "Wake", "View", "Struck"}) GameObject::Create(pose, body->transform());
    auto* box = body->AddComponent<BoxCollider2D>();
    box->SetSize({1.1f, 2.2f});
    // The box hands its outline to the composite added next on the same object, and the target
    // takes the composite as its shape.
    box->SetUsedByComposite(true);
    target->_colliderShape = body->AddComponent<CompositeCollider2D>();
    target->_helper = root->AddComponent<BoxCollider2D>();
    target->_impactTarget = GameObject::Create("Impact", root->transform())->transform();
    target->_autoTarget = GameObject::Create("AutoTarget", root->transform())->transform();
    return target;
}

/// Throws the whole dart pool, one dart at each target in turn, whenever the pool is back.
template <class T>
void Volley(ProjectileManager2D& launcher, const std::vector<T*>& targets, Camera& camera, int& next) {
    // next belongs to the caller and carries on between volleys, so the targets are served in
    // turn. With 12 targets and a pool of 5, the first volley aims at 0 to 4, the second at 5 to
    // 9, the third at 10, 11, 0, 1 and 2.
    for (int i = 0; i < launcher.amountProjectileInScene; ++i) {
        ProjectileSprite* dart = launcher.GetPooledProjectile();
        // With no dart to be had the volley ends early, and next stays at the target that missed
        // its turn.
        if (!dart) return;
        // ThrowRay is given screen points, hence the conversion from the target's world position
        // at this moment. The list must not be empty, or the remainder would divide by zero.
        const Vector3 at = camera.WorldToScreenPoint(targets[size_t(next++) % targets.size()]->transform()->position());
        launcher.ThrowRay({960.f, 0.f, camera.nearClipPlane}, at, dart, "Throw", -1);
    }
}

void BM_SurveillanceHeaviestFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    Engine engine;
    InstallStandardSystems(engine);
    ButtonState::RegisterAnimationEvents();
    SurveillanceManager::RegisterAnimationEvents();
    // The scene's builder is empty: the benchmark fills the scene by hand once it is active, which
    // leaves it holding direct pointers to the guards and the manager.
    engine.scenes().Register(0, "SURVEILLANCE", [](Scene&) {});
    engine.scenes().LoadScene(0);
    engine.Frame(kDt);
    const ContentFile file = ContentFile::Load("levels/surveillance.json");
    Scene& scene = *engine.scenes().GetActiveScene();
    Camera* camera = OrthographicCamera();
    std::vector<TargetSleep*> guards;
    SurveillanceManager* manager = nullptr;
    {
        // The inner block ends the build scope before the launcher is looked up and the warm-up
        // frames run.
        Scene::BuildScope scope;
        // Guards 0 to 7 are rail guards and 8 to 11 bush guards. They stand one unit apart in x
        // while y cycles through four rows: guard 9 is a bush guard at x = 3, y = -1.
        for (int i = 0; i < 12; ++i)
            guards.push_back(Flat<TargetSleep>("Guard", i < 8 ? "GuardRail" : "GuardBush", {-6.f + i, -2.f + (i % 4), 5.f}));
        GameObject* root = scene.CreateGameObject("Manager");
        manager = root->AddComponent<SurveillanceManager>();
        // The split at 8 has to match the one above, so that each guard's animator controller fits
        // the list it is put in.
        for (int i = 0; i < 12; ++i) (i < 8 ? manager->_targetRail : manager->_targetBush).emplace_back(guards[size_t(i)]);
        for (int i = 0; i < 4; ++i) {
            GameObject* ninja = GameObject::Create("Ninja");
            auto* animator = ninja->AddComponent<Animator>();
            animator->SetController("Ninja");
            GameObject* stride = GameObject::Create("Stride", ninja->transform());
            GameObject::Create("Crouch", stride->transform());
            GameObject::Create("Dash", stride->transform());
            // A step count that no run comes near, so the ninjas do not run out of steps while
            // frames are being timed.
            ninja->AddComponent<SurveillanceNinja>()->steps = 1 << 30;
            manager->_ninjaAnimator.emplace_back(animator);
        }
        ThrowingSetup::BuildSpriteLauncher(scene, file.root()["throwing"], manager);
    }
    ProjectileManager2D* launcher = ProjectileManager2D::Instance();
    int hits = 0;
    manager->onHitCounted.AddListener([&hits](HitClass) { ++hits; });
    // Two simulated seconds outside the timed loop, so that the first frames after building are
    // not measured.
    for (int i = 0; i < 120; ++i) engine.Frame(kDt);
    int frame = 0, next = 0;
    for (auto _ : state) {
        // Every guard put back to sleep now and then, so that the ninjas stride and the guards stir and wake.
        if (frame % 240 == 0)
            for (TargetSleep* g : guards) g->Sleep();
        // A volley every 20 frames, a third of a simulated second, starting with the first. The
        // increment comes after both tests, so frame ends as the number of frames run, the divisor
        // of the counters below.
        if (frame++ % 20 == 0) Volley(*launcher, guards, *camera, next);
        engine.Frame(kDt);
    }
    state.counters["components"] = double(engine.componentCount());
    state.counters["hitsPerFrame"] = double(hits) / double(frame);
    // Taken from the first ninja alone. Steps made during the warm-up are in the numerator, though
    // its frames are not in the divisor.
    state.counters["ninjaSteps"] = double(manager->_ninjaAnimator[0]->GetComponent<SurveillanceNinja>()->_stepsDone) / double(frame);
}
// UseRealTime makes the library choose the number of iterations by wall time instead of processor
// time.
BENCHMARK(BM_SurveillanceHeaviestFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_MercenaireHeaviestFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    Engine engine;
    InstallStandardSystems(engine);
    ButtonState::RegisterAnimationEvents();
    engine.scenes().Register(0, "MERCENAIRE", [](Scene&) {});
    engine.scenes().LoadScene(0);
    engine.Frame(kDt);
    const ContentFile file = ContentFile::Load("levels/mercenaire.json");
    Scene& scene = *engine.scenes().GetActiveScene();
    Camera* camera = OrthographicCamera();
    std::vector<TargetSprite*> all;
    MercenaireManager* manager = nullptr;
    {
        Scene::BuildScope scope;
        // Two rails, at y = 2 and y = -1, each with 6 mercenaries and 6 villagers. The amounts set
        // on the rail equal the sizes of the pools filled below.
        for (int r = 0; r < 2; ++r) {
            auto* rail = scene.CreateGameObject("Rail")->AddComponent<RailManager>();
            rail->amountMercenaire = 6;
            rail->amountVillager = 6;
            rail->secondBetweenInvokeTarget = 0.8f;
            for (int i = 0; i < 12; ++i) {
                // Both kinds end up as TargetSprite pointers, so one list can hold them. Their
                // real type is recovered later by a cast.
                TargetSprite* t = i < 6 ? Flat<TargetMercenaire>("Mercenary", "RailWalker", {0, 2.f - 3.f * r, 5})
                                        : Flat<TargetSprite>("Villager", "RailWalker", {0, 2.f - 3.f * r, 5});
                (i < 6 ? rail->poolMercenaire : rail->poolVillager).emplace_back(t);
                all.push_back(t);
            }
        }
        auto* hiding = scene.CreateGameObject("Hiding")->AddComponent<HideTargetManager>();
        hiding->timeAppear = 1.f;
        hiding->timeDisappear = 0.3f;
        // Six hiding places two units apart, from x = -5 to x = 5: the first four hold
        // mercenaries, the last two villagers.
        for (int i = 0; i < 6; ++i) {
            TargetSprite* t = i < 4 ? Flat<TargetMercenaire>("Hidden", "HideTarget", {-5.f + 2.f * i, -4.f, 4})
                                    : Flat<TargetSprite>("Neighbour", "HideTarget", {-5.f + 2.f * i, -4.f, 4});
            (i < 4 ? hiding->poolMercenaire : hiding->poolVillager).emplace_back(t);
            all.push_back(t);
        }
        manager = scene.CreateGameObject("Manager")->AddComponent<MercenaireManager>();
        ThrowingSetup::BuildSpriteLauncher(scene, file.root()["throwing"], manager);
    }
    // Darts that land only on villagers: the rounds go on for as long as the benchmark runs.
    std::vector<TargetSprite*> villagers;
    // Of the 30 targets 14 pass: 6 villagers from each rail and 2 from the hiding place. A failed
    // cast marks a target that is not a mercenary.
    for (TargetSprite* t : all)
        if (!dynamic_cast<TargetMercenaire*>(t)) villagers.push_back(t);
    ProjectileManager2D* launcher = ProjectileManager2D::Instance();
    int hits = 0;
    manager->onHitCounted.AddListener([&hits](HitClass) { ++hits; });
    // 720 frames are 12 simulated seconds. Twelve targets sent 0.8 s apart need 9.6 s, so the
    // warm-up is long enough for a rail to send out its whole pool.
    for (int i = 0; i < 60 * 12; ++i) engine.Frame(kDt);
    int frame = 0, next = 0;
    for (auto _ : state) {
        // Volleys go to the villagers only, every 20 frames. Aiming at the full list would let
        // mercenaries be hit and the round move towards its end.
        if (frame++ % 20 == 0) Volley(*launcher, villagers, *camera, next);
        engine.Frame(kDt);
    }
    state.counters["components"] = double(engine.componentCount());
    // Should stay 0: a 1 tells that the mission was ending by the last frame, so part of the
    // timing may not show the heaviest load.
    state.counters["ended"] = manager->isEnding ? 1 : 0;
    state.counters["hitsPerFrame"] = double(hits) / double(frame);
}
BENCHMARK(BM_MercenaireHeaviestFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The cost of the engine with its standard systems and an empty scene, to be subtracted from the
// two figures above when judging what a level adds.
void BM_EmptyFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    Engine engine;
    InstallStandardSystems(engine);
    engine.scenes().Register(0, "EMPTY", [](Scene&) {});
    engine.scenes().LoadScene(0);
    for (auto _ : state) engine.Frame(kDt);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
