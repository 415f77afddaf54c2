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
#include "targets/ImpactScore.h"
#include "targets/TargetLife.h"
#include "throwing/ContentValues.h"

namespace veka {

namespace {

constexpr const char* kLevelFile = "levels/samourai.json";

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

std::vector<float> Floats(const ContentNode& array, float min, float max) {
    std::vector<float> out;
    for (const ContentNode& v : array.Items()) out.push_back(ContentValues::Float(v, min, max));
    return out;
}

SamouraiData ReadSamourai(const ContentNode& root, uint32_t missionId, DifficultyMode mode) {
    const ContentNode m = LevelPieces::MissionSection(root["missions"], missionId);
    const ContentNode scene = root["scene"];
    SamouraiData d;
    d.rules = LevelPieces::ReadRules(m["rules"], mode);
    d.time = ContentValues::Float(SceneKit::PerMode(m["time"], mode), 1.f, 3600.f);
    d.luckyCardBonus = SceneKit::PerMode(m["luckyCardBonus"], mode).Int(0, 1000);
    d.amountSamurai = SceneKit::PerMode(m["amountSamurai"], mode).Int(1, scene["samurai"]["pool"].Int(1, 64));
    d.amountGeisha = SceneKit::PerMode(m["amountGeisha"], mode).Int(0, scene["geisha"]["pool"].Int(0, 64));
    d.speedTargets = Floats(m["speedTargets"], 0.05f, 20.f);
    d.intervalSpeedTargets = Floats(m["intervalSpeedTargets"], 0.1f, 60.f);
    const ContentNode a = scene["autoShuriken"], l = scene["lightningShuriken"];
    d.autoReload = ContentValues::Float(SceneKit::PerMode(a["reloadTime"], mode), 0.f, 600.f);
    d.autoPlaying = ContentValues::Float(SceneKit::PerMode(a["playingTime"], mode), 0.f, 600.f);
    d.lightningReload = ContentValues::Float(SceneKit::PerMode(l["reloadTime"], mode), 0.f, 600.f);
    d.lightningInterval = ContentValues::Float(SceneKit::PerMode(l["secondBetweenThrow"], mode), 0.f, 10.f);
    d.lightningShots = SceneKit::PerMode(l["amountThrowShuriken"], mode).Int(1, 64);
    d.timeBetweenThrow = ContentValues::Float(SceneKit::PerMode(scene["swipe"]["timeBetweenThrow"], mode), 0.f, 5.f);
    return d;
}

void Play(const std::string& path, float volume) {
    if (!path.empty()) SoundEffects::PlayEffect(path, volume);
}

/// A walker of the procession: walks past on "Invoke"; a samurai is to be struck, a geisha spared.
TargetLife* BuildWalker(const ContentNode& scene, const char* kind, int index, Transform* procession,
                        SamouraiManager& manager) {
    const ContentNode w = scene[kind];
    const bool samurai = std::string_view(kind) == "samurai";
    GameObject* root = GameObject::Create(std::string(kind) + std::to_string(index + 1), procession);
    auto* target = root->AddComponent<TargetLife>();
    target->target = root->transform();
    auto* state = root->AddComponent<ButtonState>();
    target->state = state;
    auto* animator = root->AddComponent<Animator>();
    animator->SetController("Walker");
    target->animator = animator;

    GameObject* body = LevelPieces::Picture("Body", root->transform(), w["picture"].String(), w["scale"].Float());
    body->transform()->SetLocalPosition({0.f, w["height"].Float(), 0.f});
    body->SetLayer(samurai ? Layers::MajorTarget : Layers::MinorTarget);
    body->SetTag("Flesh");
    target->triggers.emplace_back(LevelPieces::HitBox(*body, ContentValues::Vec3(w["hitSize"])));
    auto* score = body->AddComponent<ImpactScore>();
    score->target = target;
    Ref<TargetLife> self(target);
    auto kill = [self](Transform*) { if (self) self->Hit(self->maxHealth); };
    if (samurai) score->OnMajorTarget.AddWiredListener(Ref<Object>(target), kill);
    else score->OnMinorTarget.AddWiredListener(Ref<Object>(target), kill);

    const ContentNode marker = scene["marker"];
    GameObject* aim = GameObject::Create("AutoTarget", body->transform());
    LevelPieces::Picture("Reticle", aim->transform(), marker["picture"].String(), marker["scale"].Float())->SetActive(false);
    target->autoTarget = aim->transform();
    target->lightningTarget = GameObject::Create("LightningTarget", body->transform())->transform();

    // A walker struck stays out of sight on the next rounds.
    Ref<GameObject> picture(body->transform()->Find("Picture")->gameObject());
    state->_onAppear.AddWiredListener(Ref<Object>(target), [self, picture] {
        if (!self || self->IsDead()) return;
        if (picture) picture->SetActive(true);
        self->Appear();
    });
    // A samurai who walks the whole road unhit is a miss.
    Ref<SamouraiManager> mission(&manager);
    state->_endAppear.AddWiredListener(Ref<Object>(target), [self, mission, samurai] {
        if (!self) return;
        if (samurai && !self->IsDead() && mission && mission->gameStarted() && !mission->isEnding)
            mission->Missed(self->transform()->position());
        self->Disappear();
    });
    const ContentNode sounds = scene["sounds"];
    const std::string sound = sounds[samurai ? "hit" : "geisha"].String();
    const float volume = sounds["volume"].Float();
    Ref<SamouraiManager> rules(&manager);
    target->OnDead.AddWiredListener(Ref<Object>(&manager), [rules, self, picture, sound, volume, samurai] {
        Play(sound, volume);
        if (picture) picture->SetActive(false);
        if (samurai && rules && self) rules->UnavailableSamourai(self.Get());
    });
    root->SetActive(false);
    return target;
}

}  // namespace

void CheckSamouraiData() {
    LevelPieces::CheckThrowingLevel(kLevelFile, [](const ContentNode& root, uint32_t id, DifficultyMode mode) {
        ReadSamourai(root, id, mode);
    });
}

void BuildSamouraiScene(Scene& scene) {
    Scene::BuildScope scope;
    const std::optional<Mission> mission = MissionOfLevel(Level::SAMOURAI);
    const auto file = LayoutFile::Load(kLevelFile);
    const ContentNode root = file->root();
    const DifficultyMode mode = CurrentMode();
    const uint32_t missionId = mission ? mission->id : 1;
    const SamouraiData data = ReadSamourai(root, missionId, mode);
    const ContentNode sceneData = root["scene"];
    AddLevelAudio(Level::SAMOURAI);

    GameObject* controller = GameObject::Create("SamouraiManager");
    auto* manager = controller->AddComponent<SamouraiManager>();
    controller->AddComponent<NavigationManager>();
    if (mission) manager->practiceMission = *mission;
    manager->luckyCardBonusValue = data.luckyCardBonus;
    manager->_amountSamurai = data.amountSamurai;
    manager->_amountGeisha = data.amountGeisha;
    manager->pathLoopRail = sceneData["sounds"]["rail"].String();
    manager->volume = sceneData["sounds"]["railVolume"].Float();

    Camera* camera = LevelPieces::ThrowingStage(scene, root, *manager);

    GameObject* procession = scene.CreateGameObject("Procession");
    procession->transform()->SetPosition(ContentValues::Vec3(sceneData["procession"]["position"]));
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
    lightning->onPlay.AddWiredListener(Ref<Object>(lightning), [lightningSound] { Play(lightningSound, 1.f); });

    auto* swipe = LevelPieces::ShurikenSwipe(scene, sceneData["swipe"], camera, data.timeBetweenThrow);
    swipe->autoShuriken = InterfaceRef<IAutoAimPower>(autoPower);
    swipe->lightingShuriken = InterfaceRef<IPowerState>(lightning);

    const MissionHud hud = MissionHud::Build(*manager, data.time, sceneData["remarkSeconds"].Float(), sceneData["tutorial"].String(),
                                             {autoPower, sceneData["autoShuriken"]["picture"].String()},
                                             {lightning, sceneData["lightningShuriken"]["picture"].String()});
    hud.counter->MaxValue(data.amountSamurai);
    manager->counter = hud.counter;
    manager->powerButtons = {Ref<GameObject>(hud.powerButton), Ref<GameObject>(hud.power2Button)};

    auto* difficulty = controller->AddComponent<SamouraiDifficulty>();
    difficulty->gamePlayManager = manager;
    for (const Ref<Target>& walker : manager->_poolSamurai) difficulty->_animatorTargets.push_back(walker->animator);
    for (const Ref<Target>& walker : manager->_poolGeisha) difficulty->_animatorTargets.push_back(walker->animator);
    difficulty->_speedTargets = data.speedTargets;
    difficulty->_intervalSpeedTargets = data.intervalSpeedTargets;
    LevelPieces::ModeTables(*difficulty, [&](DifficultyMode m) { return ReadSamourai(root, missionId, m); });
    if (!mission) Log::Error("SAMOURAI: no authored mission uses this level; playing the first section");
}

}  // namespace veka
