/*
 * Turns the hostage mission's level data into live objects, and checks the same data without
 * building anything. ReadOtage gathers the numbers for one mode into an OtageData; the builder and
 * the checker both go through it, so they accept the same values. The manager holds the shared
 * state: spots, targets and wave ranges are pushed into it, and the mercenaries' animation and
 * death events call back into it. It is therefore created first, the waves follow, and the counter
 * comes after them, because its maximum and its listeners are taken from the finished target list.
 */
#include "levels/otage/OtageScene.h"

#include <string>
#include <vector>

#include "gestures/OtageSwipeGestureManager.h"
#include "kit/ButtonState.h"
#include "kit/LayoutFile.h"
#include "kit/SceneKit.h"
#include "levels/otage/OtageDifficulty.h"
#include "levels/otage/OtageManager.h"
#include "levels/otage/OtagePatrol.h"
#include "levels/shared/HiddenCardPlace.h"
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
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/services/ContentFile.h"
#include "platform/services/Log.h"
#include "powers/AutoShuriken.h"
#include "scenes/NavigationManager.h"
#include "services/SoundEffects.h"
#include "targets/HitBehaviours.h"
#include "targets/ImpactScore.h"
#include "targets/TargetLife.h"
#include "throwing/ContentValues.h"

namespace veka {

namespace {

/// One authored mission's tuning for one mode.
struct OtageData {
    ScoringRules rules;
    float time = 60.f;
    int32_t luckyCardBonus = 1;
    float timeAppear = 5.f;
    float timeDisappear = 2.f;
    // Number of mercenaries in each wave, in the order of the data; ReadOtage refuses an empty
    // list.
    std::vector<int> waves;
    float reloadTime = 10.f;
    float playingTime = 6.f;
    float timeBetweenThrow = 0.3f;
    /// The mission's own spots, or the scene's.
    std::vector<Vector3> spots;
};

// Takes the rules, times and waves from the mission's section, and the power and swipe timings
// from the file's scene part. The two numbers given to PerMode are the accepted range of the
// mode's value.
OtageData ReadOtage(const MissionSetup& setup) {
    const ContentNode m = setup.section;
    OtageData d;
    d.rules = setup.Rules(m["rules"]);
    d.time = setup.PerMode(m["time"], 1.f, 3600.f);
    d.luckyCardBonus = setup.PerMode(m["luckyCardBonus"], 0, 1000);
    d.timeAppear = setup.PerMode(m["timeAppear"], 0.1f, 60.f);
    d.timeDisappear = setup.PerMode(m["timeDisappear"], 0.f, 60.f);
    for (const ContentNode& w : setup.PerMode(m["waves"]).Items()) d.waves.push_back(w.Int(1, 64));
    // An empty list passes through the loop above unnoticed and would give a mission without a
    // single target.
    if (d.waves.empty()) setup.PerMode(m["waves"]).Fail("at least one wave");
    const ContentNode scene = setup.root()["scene"];
    d.reloadTime = setup.PerMode(scene["power"]["reloadTime"], 0.f, 600.f);
    d.playingTime = setup.PerMode(scene["power"]["playingTime"], 0.f, 600.f);
    d.timeBetweenThrow = setup.PerMode(scene["swipe"]["timeBetweenThrow"], 0.f, 5.f);
    // Nothing is kept from this call; it refuses a bad hit behaviour while reading, before a
    // mercenary is built with it.
    HitBehaviours::Check(scene["target"]["onHit"]);
    // A mission's own spots replace the scene's list as a whole; the two are not merged.
    const ContentNode spots = m.Has("spots") ? m["spots"] : scene["spots"];
    if (spots.size() < 3) spots.Fail("at least three spots");
    for (const ContentNode& spot : spots.Items()) d.spots.push_back(ContentValues::Vec3(spot));
    return d;
}

// An empty path plays nothing, so callers need not test for it.
void Play(const std::string& path, float volume) {
    if (!path.empty()) SoundEffects::PlayEffect(path, volume);
}

/// A mercenary standing on a spot: its body rises and drops ("Appear", "Disappear"), one shuriken drops it.
TargetLife* BuildMercenary(const ContentNode& scene, int index, OtageManager& manager) {
    // The root carries the life, state and animator; the body below it carries what is drawn and
    // what is hit.
    const ContentNode t = scene["target"];
    GameObject* root = GameObject::Create("Mercenary" + std::to_string(index + 1));
    auto* target = root->AddComponent<TargetLife>();
    target->target = root->transform();
    auto* state = root->AddComponent<ButtonState>();
    target->state = state;
    auto* animator = root->AddComponent<Animator>();
    animator->SetController("PopUpTarget");
    target->animator = animator;

    GameObject* body = LevelPieces::Picture("Body", root->transform(), t["picture"].String(), t["scale"].Float());
    // Drawn only above the ground of its spot: a ducked mercenary is out of sight behind the crate.
    body->GetComponentInChildren<SpriteRenderer>()->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    body->SetLayer(Layers::MajorTarget);
    body->SetTag("Flesh");
    auto* box = LevelPieces::HitBox(*body, ContentValues::Vec3(t["hitSize"]));
    target->triggers.emplace_back(box);
    // The scorer sits beside the hit box on the body and points back to the life on the root.
    body->AddComponent<ImpactScore>()->target = target;
    HitBehaviours::Attach(*root, t["onHit"]);
    // The listeners below hold this reference and test it before use, so an event that comes after
    // the mercenary is gone does nothing.
    Ref<TargetLife> self(target);

    const ContentNode marker = scene["marker"];
    // As a child of the body, the aiming point follows it up and down; its reticle starts hidden.
    GameObject* aim = GameObject::Create("AutoTarget", body->transform());
    LevelPieces::Picture("Reticle", aim->transform(), marker["picture"].String(), marker["scale"].Float())->SetActive(false);
    target->autoTarget = aim->transform();

    // The animation's start and end points drive the target and the wave.
    Ref<OtageManager> rules(&manager);
    // The start of a movement is told to the target, its end to the manager, so the wave advances
    // on finished movements.
    state->_onAppear.AddWiredListener(Ref<Object>(target), [self] { if (self) self->Appear(); });
    state->_endAppear.AddWiredListener(Ref<Object>(&manager), [rules] { if (rules) rules->isAppear(); });
    state->_onDesappear.AddWiredListener(Ref<Object>(target), [self] { if (self) self->Disappear(); });
    // A fallen target's drop is not the wave hiding, unless it was the wave's last one standing.
    state->_endDesappear.AddWiredListener(Ref<Object>(&manager), [rules, self] {
        // Three cases reach the manager: the target no longer exists, it is alive and merely
        // ducked, or it is dead and attributePositions is empty. While positions remain, a dead
        // mercenary's drop is ignored.
        if (rules && (!self || !self->IsDead() || rules->attributePositions.empty())) rules->isDisappear();
    });
    const std::string hitSound = scene["sounds"]["hit"].String();
    const float volume = scene["sounds"]["volume"].Float();
    target->OnDead.AddWiredListener(Ref<Object>(&manager), [rules, self, hitSound, volume] {
        if (!self) return;
        Play(hitSound, volume);
        // Death uses the same drop as hiding, which is why the _endDesappear listener has to tell
        // the two apart.
        LevelPieces::Trigger(self->animator.Get(), "Disappear", "Appear");
        if (rules) rules->UnavailableTarget(self.Get());
    });
    const std::string appearSound = scene["sounds"]["appear"].String();
    // Half the volume of the hit sound: 0.8 in the data gives 0.4 here.
    target->OnAppear.AddWiredListener(Ref<Object>(target), [appearSound, volume] { Play(appearSound, volume * 0.5f); });
    return target;
}

/// A plain shape of one world unit, for masks.
std::shared_ptr<Sprite> UnitSquare() {
    // Four pixels at four pixels per unit make one unit, so a mask's scale is also its size. The
    // pivot is the middle of the bottom edge, so scaling makes it grow upwards from the ground.
    auto texture = std::make_shared<Texture>(4, 4);
    texture->Fill(Color::White());
    return Sprite::Create(texture, {0, 0, -1, -1}, {0.5f, 0.f}, 4.f);
}

// Makes one object per spot with its mask and crate, and hands the spot's transform to the manager
// as a place for mercenaries.
void BuildSpots(Scene& scene, const ContentNode& data, const std::vector<Vector3>& spots, OtageManager& manager) {
    const ContentNode cover = data["cover"];
    const float ahead = cover["ahead"].Float();
    const float height = cover["height"].Float();
    const Vector2 reveal = ContentValues::Vec2(cover["reveal"]);
    const std::shared_ptr<Sprite> square = UnitSquare();
    for (size_t i = 0; i < spots.size(); ++i) {
        GameObject* spot = scene.CreateGameObject("Spot" + std::to_string(i + 1));
        spot->transform()->SetPosition(spots[i]);
        manager.poolPosition.emplace_back(spot->transform());
        // The room above the spot's ground where its mercenary shows.
        GameObject* room = GameObject::Create("Reveal", spot->transform());
        // A reveal of 2 by 3 gives a mask two units wide that reaches three units above the spot.
        room->transform()->SetLocalScale({reveal.x, reveal.y, 1.f});
        room->AddComponent<SpriteMask>()->sprite = square;
        GameObject* crate = LevelPieces::Picture("Crate", spot->transform(), cover["picture"].String(), cover["scale"].Float());
        crate->transform()->SetLocalPosition({0.f, height, -ahead});
        crate->SetTag("Wood");
        LevelPieces::HitBox(*crate, ContentValues::Vec3(cover["hitSize"]));
    }
}

}  // namespace

// The values read are dropped: reading them is the check. The patrol and the card places are
// optional and are checked where present, under the same conditions as in the build.
void CheckOtageData() {
    LevelPieces::CheckThrowingLevel(Level::OTAGE, [](const MissionSetup& setup) {
        ReadOtage(setup);
        const ContentNode scene = setup.root()["scene"];
        if (scene.Has("patrol")) OtagePatrol::Check(scene["patrol"]);
        if (scene.Has("luckyCardPlaces")) HiddenCardPlace::Check(scene["luckyCardPlaces"]);
    });
}

void BuildOtageScene(Scene& scene) {
    Scene::BuildScope scope;
    const MissionSetup setup = MissionSetup::Of(Level::OTAGE);
    const ContentNode root = setup.root();
    // Read before this function creates its first object, so a refused entry stops the build
    // early.
    const OtageData data = ReadOtage(setup);
    const ContentNode sceneData = root["scene"];
    AddLevelAudio(Level::OTAGE);

    GameObject* controller = GameObject::Create("OtageManager");
    auto* manager = controller->AddComponent<OtageManager>();
    controller->AddComponent<NavigationManager>();
    if (setup.authored) manager->practiceMission = setup.mission;
    manager->luckyCardBonusValue = data.luckyCardBonus;
    manager->timeAppear = data.timeAppear;
    manager->timeDisappear = data.timeDisappear;

    Camera* camera = LevelPieces::ThrowingStage(scene, root, *manager);
    BuildSpots(scene, sceneData, data.spots, *manager);
    if (sceneData.Has("patrol")) OtagePatrol::Build(scene, sceneData["patrol"], sceneData["cover"], data.spots, setup.mode, *manager);

    // The index runs on across the waves, and a range holds its first index and the one past its
    // last: waves of 2 and 3 give targets 0 to 4 and the ranges (0, 2) and (2, 5).
    int index = 0;
    for (int count : data.waves) {
        const int from = index;
        for (int k = 0; k < count; ++k, ++index)
            manager->targets.emplace_back(BuildMercenary(sceneData, index, *manager));
        manager->currentRangeTarget.emplace_back(from, index);
    }

    auto* power = scene.CreateGameObject("AutoShuriken")->AddComponent<AutoShuriken>();
    // The power and the manager refer to each other, so both links are set here.
    power->gameplayManager = manager;
    power->reloadTime = data.reloadTime;
    power->playingTime = data.playingTime;
    power->reloadOnStop = true;
    power->playingDecrementalDisplay = true;
    manager->autoShuriken = power;
    const std::string powerSound = sceneData["sounds"].String("power", "powers/auto");
    power->onPlay.AddWiredListener(Ref<Object>(power), [powerSound] { Play(powerSound, 1.f); });

    auto* swipe = LevelPieces::ShurikenSwipe(scene, sceneData["swipe"], camera, data.timeBetweenThrow);
    swipe->autoShuriken = InterfaceRef<IAutoAimPower>(power);

    const MissionHud hud = MissionHud::Build(*manager, data.time, sceneData["remarkSeconds"].Float(),
                                             sceneData["tutorial"].String(), {power, sceneData["power"]["picture"].String()});
    // The maximum covers the mercenaries of all waves together, so it has to follow the wave loop:
    // waves of 2 and 3 give 5.
    hud.counter->MaxValue(int32_t(manager->targets.size()));
    manager->autoShurikenButton = Ref<GameObject>(hud.powerButton);
    // Without places in the data, or without an object named LuckyCard, this step is skipped.
    if (sceneData.Has("luckyCardPlaces"))
        if (GameObject* card = GameObject::Find("LuckyCard")) HiddenCardPlace::Place(sceneData["luckyCardPlaces"], *card);
    // Each death adds one to the counter, through a second listener beside the one BuildMercenary
    // put on the same event.
    Ref<CounterInterface> counter(hud.counter);
    for (const Ref<Component>& t : manager->targets)
        if (auto* target = dynamic_cast<Target*>(t.Get()))
            target->OnDead.AddWiredListener(Ref<Object>(hud.counter), [counter] {
                if (counter) counter->CurrentValue(counter->CurrentValue() + 1);
            });

    auto* difficulty = controller->AddComponent<OtageDifficulty>();
    difficulty->gamePlayManager = manager;
    // The difficulty gets the section's rules and time nodes themselves, not the values ReadOtage
    // picked for the current mode.
    setup.ModeTables(*difficulty, setup.section["rules"], setup.section["time"]);
}

}  // namespace veka
