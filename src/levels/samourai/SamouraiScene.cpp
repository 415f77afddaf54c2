/*
 * Turns the procession's level file into a playable scene. The mode's tuning is first read and
 * range-checked into one plain struct, then objects are created and filled from it; the start-up
 * check runs the same reader and builds nothing. Walkers are made inactive under one parent and
 * then run on events: their button state shows and hides them, and a death plays a sound and, for
 * a samurai, reaches the manager. The order of the build matters, because the counter comes from
 * the interface and the difficulty collects its paths from the manager's filled pools.
 */
#include "levels/samourai/SamouraiScene.h"

#include <string>
#include <vector>

#include "gestures/OtageSwipeGestureManager.h"
#include "kit/ButtonState.h"
#include "kit/LayoutFile.h"
#include "kit/SceneKit.h"
#include "levels/samourai/SamouraiDifficulty.h"
#include "levels/samourai/SamouraiManager.h"
#include "levels/shared/LevelPieces.h"
#include "levels/shared/MissionSetup.h"
#include "levels/shared/MissionHud.h"
#include "mission/CounterInterface.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/services/ContentFile.h"
#include "platform/services/Log.h"
#include "powers/AutoShuriken.h"
#include "powers/LightningShuriken.h"
#include "scenes/NavigationManager.h"
#include "services/SoundEffects.h"
#include "targets/HitBehaviours.h"
#include "targets/ImpactScore.h"
#include "targets/ScriptedPath.h"
#include "targets/TargetLife.h"
#include "throwing/ContentValues.h"

namespace veka {

namespace {

/// One authored mission's tuning for one mode.
struct SamouraiData {
    ScoringRules rules;
    float time = 60.f;
    int32_t luckyCardBonus = 1;
    int amountSamurai = 10;
    int amountGeisha = 2;
    std::vector<float> speedTargets;
    std::vector<float> intervalSpeedTargets;
    float autoReload = 10.f, autoPlaying = 6.f;
    float lightningReload = 15.f, lightningInterval = 1.f;
    int lightningShots = 6;
    float timeBetweenThrow = 0.3f;
};

// Keeps the file's order, because SamouraiDifficulty uses the mode's number as the index: entry 0
// serves mode 0. An empty array gives an empty table, and the difficulty then changes nothing from
// it.
std::vector<float> Floats(const ContentNode& array, float min, float max) {
    std::vector<float> out;
    for (const ContentNode& v : array.Items()) out.push_back(ContentValues::Float(v, min, max));
    return out;
}

SamouraiData ReadSamourai(const MissionSetup& setup) {
    const ContentNode m = setup.section;
    const ContentNode scene = setup.root()["scene"];
    SamouraiData d;
    d.rules = setup.Rules(m["rules"]);
    d.time = setup.PerMode(m["time"], 1.f, 3600.f);
    d.luckyCardBonus = setup.PerMode(m["luckyCardBonus"], 0, 1000);
    // The pool size is the upper bound, so a mode cannot ask for more walkers than the build
    // makes: with a pool of 12, an amount from 1 to 12 passes.
    d.amountSamurai = setup.PerMode(m["amountSamurai"], 1, scene["samurai"]["pool"].Int(1, 64));
    // Zero is allowed here, unlike for the samurai: a procession may have no geisha, but it needs
    // somebody to hit.
    d.amountGeisha = setup.PerMode(m["amountGeisha"], 0, scene["geisha"]["pool"].Int(0, 64));
    d.speedTargets = Floats(m["speedTargets"], 0.05f, 20.f);
    d.intervalSpeedTargets = Floats(m["intervalSpeedTargets"], 0.1f, 60.f);
    const ContentNode a = scene["autoShuriken"], l = scene["lightningShuriken"];
    d.autoReload = setup.PerMode(a["reloadTime"], 0.f, 600.f);
    d.autoPlaying = setup.PerMode(a["playingTime"], 0.f, 600.f);
    d.lightningReload = setup.PerMode(l["reloadTime"], 0.f, 600.f);
    d.lightningInterval = setup.PerMode(l["secondBetweenThrow"], 0.f, 10.f);
    d.lightningShots = setup.PerMode(l["amountThrowShuriken"], 1, 64);
    d.timeBetweenThrow = setup.PerMode(scene["swipe"]["timeBetweenThrow"], 0.f, 5.f);
    // Nothing is kept from this check; BuildWalker attaches the same "onHit" nodes later. Having
    // it here lets the start-up check cover them too.
    for (const char* walker : {"samurai", "geisha"}) HitBehaviours::Check(scene[walker]["onHit"]);
    return d;
}

// An empty path means that the level has no sound for the event.
void Play(const std::string& path, float volume) {
    if (!path.empty()) SoundEffects::PlayEffect(path, volume);
}

/// A walker of the procession: walks past on "Invoke"; a samurai is to be struck, a geisha spared.
TargetLife* BuildWalker(const ContentNode& scene, const char* kind, int index, Transform* procession,
                        SamouraiManager& manager) {
    const ContentNode w = scene[kind];
    // The kind is the file's section name and the start of the object's name, so index 0 gives
    // "samurai1". A kind other than "samurai" is treated as a geisha.
    const bool samurai = std::string_view(kind) == "samurai";
    GameObject* root = GameObject::Create(std::string(kind) + std::to_string(index + 1), procession);
    auto* target = root->AddComponent<TargetLife>();
    target->target = root->transform();
    auto* state = root->AddComponent<ButtonState>();
    target->state = state;
    auto* animator = root->AddComponent<Animator>();
    animator->SetController("Walker");
    target->animator = animator;
    // BuildSamouraiScene looks for this path on the walker's root and hands it to the difficulty,
    // which sets its speed.
    root->AddComponent<ScriptedPath>()->animator = Ref<Animator>(animator);

    GameObject* body = LevelPieces::Picture("Body", root->transform(), w["picture"].String(), w["scale"].Float());
    body->transform()->SetLocalPosition({0.f, w["height"].Float(), 0.f});
    body->SetLayer(samurai ? Layers::MajorTarget : Layers::MinorTarget);
    body->SetTag("Flesh");
    target->triggers.emplace_back(LevelPieces::HitBox(*body, ContentValues::Vec3(w["hitSize"])));
    body->AddComponent<ImpactScore>()->target = target;
    HitBehaviours::Attach(*root, w["onHit"]);
    Ref<TargetLife> self(target);

    const ContentNode marker = scene["marker"];
    // The aim points hang from the body, not the root, so they sit at the body's "height" above
    // the road and move with it. The reticle starts hidden.
    GameObject* aim = GameObject::Create("AutoTarget", body->transform());
    LevelPieces::Picture("Reticle", aim->transform(), marker["picture"].String(), marker["scale"].Float())->SetActive(false);
    target->autoTarget = aim->transform();
    target->lightningTarget = GameObject::Create("LightningTarget", body->transform())->transform();

    // A walker struck stays out of sight on the next rounds.
    Ref<GameObject> picture(body->transform()->Find("Picture")->gameObject());
    state->_onAppear.AddWiredListener(Ref<Object>(target), [self, picture] {
        // A dead walker leaves before both steps, so its picture stays off and Appear() is not
        // called for it.
        if (!self || self->IsDead()) return;
        if (picture) picture->SetActive(true);
        self->Appear();
    });
    // A samurai who walks the whole road unhit is a miss.
    Ref<SamouraiManager> mission(&manager);
    state->_endAppear.AddWiredListener(Ref<Object>(target), [self, mission, samurai] {
        if (!self) return;
        // A geisha who gets past costs nothing, nor does a samurai already dead. Walkers that
        // finish their road before the mission starts or while it is ending are not counted as
        // misses either.
        if (samurai && !self->IsDead() && mission && mission->gameStarted() && !mission->isEnding)
            mission->Missed(self->transform()->position());
        // Reached by dead walkers and geishas as well; the conditions above guard the miss and
        // nothing else.
        self->Disappear();
    });
    const ContentNode sounds = scene["sounds"];
    // Sound and volume are copied into the listener below, so a hit needs no lookup in the level
    // file.
    const std::string sound = sounds[samurai ? "hit" : "geisha"].String();
    const float volume = sounds["volume"].Float();
    Ref<SamouraiManager> rules(&manager);
    target->OnDead.AddWiredListener(Ref<Object>(&manager), [rules, self, picture, sound, volume, samurai] {
        Play(sound, volume);
        if (picture) picture->SetActive(false);
        // Geishas are not reported from this listener: for them it plays the sound and hides the
        // picture, and their other effects come from the "onHit" behaviours.
        if (samurai && rules && self) rules->UnavailableSamourai(self.Get());
    });
    // Last, once the components and listeners are in place; the walker stays inactive until its
    // turn in the procession.
    root->SetActive(false);
    return target;
}

}  // namespace

void CheckSamouraiData() {
    // The values read are dropped. Since the build uses the same reader, a range added to
    // ReadSamourai is tested at start-up without a change here.
    LevelPieces::CheckThrowingLevel(Level::SAMOURAI, [](const MissionSetup& setup) { ReadSamourai(setup); });
}

void BuildSamouraiScene(Scene& scene) {
    Scene::BuildScope scope;
    const MissionSetup setup = MissionSetup::Of(Level::SAMOURAI);
    const ContentNode root = setup.root();
    // Read before the first object is created, so a value out of range ends the build with nothing
    // half made.
    const SamouraiData data = ReadSamourai(setup);
    const ContentNode sceneData = root["scene"];
    AddLevelAudio(Level::SAMOURAI);

    GameObject* controller = GameObject::Create("SamouraiManager");
    auto* manager = controller->AddComponent<SamouraiManager>();
    controller->AddComponent<NavigationManager>();
    // Without an authored mission the manager keeps its own default for this field.
    if (setup.authored) manager->practiceMission = setup.mission;
    manager->luckyCardBonusValue = data.luckyCardBonus;
    manager->_amountSamurai = data.amountSamurai;
    manager->_amountGeisha = data.amountGeisha;
    manager->pathLoopRail = sceneData["sounds"]["rail"].String();
    manager->volume = sceneData["sounds"]["railVolume"].Float();

    Camera* camera = LevelPieces::ThrowingStage(scene, root, *manager);

    GameObject* procession = scene.CreateGameObject("Procession");
    procession->transform()->SetPosition(ContentValues::Vec3(sceneData["procession"]["position"]));
    // The whole pool is built, whatever the mode: with a pool of 12 and an amount of 10, twelve
    // walkers exist and the manager is told 10.
    const int samurai = sceneData["samurai"]["pool"].Int(1, 64), geishas = sceneData["geisha"]["pool"].Int(0, 64);
    for (int i = 0; i < samurai; ++i)
        manager->_poolSamurai.emplace_back(BuildWalker(sceneData, "samurai", i, procession->transform(), *manager));
    for (int i = 0; i < geishas; ++i)
        manager->_poolGeisha.emplace_back(BuildWalker(sceneData, "geisha", i, procession->transform(), *manager));
    // The samurai are what the player aims at; the geishas are to be spared.
    for (const Ref<Target>& walker : manager->_poolSamurai) manager->targets.emplace_back(walker.Get());

    auto* autoPower = scene.CreateGameObject("AutoShuriken")->AddComponent<AutoShuriken>();
    autoPower->gameplayManager = manager;
    autoPower->reloadTime = data.autoReload;
    autoPower->playingTime = data.autoPlaying;
    autoPower->reloadOnStop = true;
    autoPower->playingDecrementalDisplay = true;
    manager->autoShuriken = autoPower;
    auto* lightning = scene.CreateGameObject("LightningShuriken")->AddComponent<LightningShuriken>();
    lightning->gameplayManager = manager;
    lightning->reloadTime = data.lightningReload;
    lightning->playingTime = 0.f;  // plays until its volley stops it
    lightning->reloadOnStop = true;
    lightning->secondBetweenThrow = data.lightningInterval;
    lightning->amountThrowShuriken = data.lightningShots;
    manager->lightningShuriken = lightning;
    const std::string lightningSound = sceneData["sounds"]["lightning"].String();
    // Played at 1, not at the file's "volume", which the walkers' sounds use.
    lightning->onPlay.AddWiredListener(Ref<Object>(lightning), [lightningSound] { Play(lightningSound, 1.f); });

    auto* swipe = LevelPieces::ShurikenSwipe(scene, sceneData["swipe"], camera, data.timeBetweenThrow);
    swipe->autoShuriken = InterfaceRef<IAutoAimPower>(autoPower);
    swipe->lightingShuriken = InterfaceRef<IPowerState>(lightning);

    const MissionHud hud = MissionHud::Build(*manager, data.time, sceneData["remarkSeconds"].Float(), sceneData["tutorial"].String(),
                                             {autoPower, sceneData["autoShuriken"]["picture"].String()},
                                             {lightning, sceneData["lightningShuriken"]["picture"].String()});
    // The mode's amount, not the pool size, is the count to reach.
    hud.counter->MaxValue(data.amountSamurai);
    manager->counter = hud.counter;
    manager->powerButtons = {Ref<GameObject>(hud.powerButton), Ref<GameObject>(hud.power2Button)};

    auto* difficulty = controller->AddComponent<SamouraiDifficulty>();
    difficulty->gamePlayManager = manager;
    // Geishas get the mode's speed as well, so both pools walk at one pace. The pools must be full
    // by now, as later walkers would be left out.
    for (const auto* pool : {&manager->_poolSamurai, &manager->_poolGeisha})
        for (const Ref<Target>& walker : *pool)
            if (walker) difficulty->_animatorTargets.emplace_back(walker->GetComponent<ScriptedPath>());
    difficulty->_speedTargets = data.speedTargets;
    difficulty->_intervalSpeedTargets = data.intervalSpeedTargets;
    // Takes the file's sections rather than `data`, which holds the values of a single mode.
    setup.ModeTables(*difficulty, setup.section["rules"], setup.section["time"]);
}

}  // namespace veka
