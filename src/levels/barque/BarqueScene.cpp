/*
 * Turns the level's content into a playable scene. ReadBarque resolves one mission and mode into
 * plain values before the first object is made, and CheckBarqueData runs the same reading without
 * building anything. BuildBarqueScene then creates the manager, stage, sea, boat, steps, powers,
 * swipe and HUD in an order that lets later pieces point at earlier ones. From there the pieces
 * talk through wired events: the end of a step leads to the next one or to the end of the
 * crossing, and a struck attacker raises the counter.
 */
#include "levels/barque/BarqueScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "gestures/KunaiSwipeGestureManager.h"
#include "kit/ButtonState.h"
#include "levels/barque/BarqueCrossingData.h"
#include "levels/barque/BarqueDifficulty.h"
#include "levels/barque/BarqueManager.h"
#include "levels/barque/Basic3DMovement.h"
#include "levels/barque/DivingAttack.h"
#include "levels/shared/LevelPieces.h"
#include "levels/shared/MissionHud.h"
#include "levels/shared/MissionSetup.h"
#include "levels/shared/StepElement.h"
#include "levels/shared/StepRun.h"
#include "mission/CounterInterface.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/services/CameraShake.h"
#include "platform/services/ContentFile.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "powers/ChainKunai.h"
#include "powers/SlowKunai.h"
#include "scenes/NavigationManager.h"
#include "services/SoundEffects.h"
#include "targets/Helper.h"
#include "targets/HitBehaviours.h"
#include "targets/ImpactScore.h"
#include "targets/Target.h"
#include "throwing/ContentValues.h"

namespace veka {

namespace {

/// One step of the crossing as this mode plays it.
struct StepData {
    // ReadBarque fills this struct by position. The three fields after `kind` are all floats, so
    // reordering them would still compile and quietly swap their values.
    BarqueCrossingData::Kind kind = BarqueCrossingData::Kind::Ravens;
    float secondToNextCall = 1.f;
    float speed = 3.f;
    float damage = 1.f;
};

/// One authored mission's tuning for one mode.
struct BarqueData {
    // ReadBarque assigns each field of this struct, so the defaults do not show up in a scene
    // built from content.
    ScoringRules rules;
    float time = 60.f;
    int32_t luckyCardBonus = 1;
    float maxHealth = 3.f;
    float seaSpeed = 10.f;
    int numberRavens = 5;
    int numberSqual = 3;
    Vector2 helperSize{200.f, 200.f};
    std::vector<StepData> steps;
    float slowReload = 10.f, slowPlaying = 6.f;
    float chainReload = 12.f, chainPlaying = 6.f;
    float timeBetweenThrow = 0.3f;
    bool activeHelper = true;
};

// Each PerMode call picks the value for this setup's mode; the two numbers after the node, where
// given, are its lowest and highest accepted values. What is built from the result no longer needs
// to know the mode.
BarqueData ReadBarque(const MissionSetup& setup) {
    const ContentNode m = setup.section;
    const ContentNode scene = setup.root()["scene"];
    BarqueData d;
    d.rules = setup.Rules(m["rules"]);
    d.time = setup.PerMode(m["time"], 1.f, 3600.f);
    d.luckyCardBonus = setup.PerMode(m["luckyCardBonus"], 0, 1000);
    // The floor of 0.5 guarantees at least one heart on screen, because the scene rounds up: 0.5
    // gives one heart and 2.5 gives three.
    d.maxHealth = setup.PerMode(m["maxHealth"], 0.5f, 100.f);
    d.seaSpeed = setup.PerMode(m["seaSpeed"], 0.f, 100.f);
    // One element is built per start position, so no mode may ask for more attackers than that: 8
    // positions allow 0 to 8 ravens. Squalls follow the same rule.
    d.numberRavens = setup.PerMode(m["numberRavens"], 0, int(scene["raven"]["positions"].size()));
    d.numberSqual = setup.PerMode(m["numberSqual"], 0, int(scene["squall"]["positions"].size()));
    d.helperSize = ContentValues::Vec2(setup.PerMode(m["sizePixelHelpers"]));
    // The crossing data still holds arrays for all modes; here they shrink to this mode's numbers,
    // while damage is the same in each mode. Speed starts at 0.1 and not 0, since an attacker that
    // does not move would not get to the boat.
    for (const BarqueCrossingData::Step& s : BarqueCrossingData::Read(m["steps"]).steps)
        d.steps.push_back({s.kind, setup.PerMode(s.secondToNextCall, 0.f, 60.f), setup.PerMode(s.speed, 0.1f, 50.f),
                           s.damage});
    const ContentNode powers = scene["powers"];
    d.slowReload = setup.PerMode(powers["slow"]["reloadTime"], 0.f, 600.f);
    d.slowPlaying = setup.PerMode(powers["slow"]["playingTime"], 0.f, 600.f);
    d.chainReload = setup.PerMode(powers["chain"]["reloadTime"], 0.f, 600.f);
    d.chainPlaying = setup.PerMode(powers["chain"]["playingTime"], 0.f, 600.f);
    d.timeBetweenThrow = setup.PerMode(scene["swipe"]["timeBetweenThrow"], 0.f, 5.f);
    d.activeHelper = setup.PerMode(scene["swipe"]["activeHelper"]).Bool();
    // Both kinds are checked even if the steps use only one, so a broken section is found
    // whichever mission is read.
    for (const char* kind : {"raven", "squall"}) {
        HitBehaviours::Check(scene[kind]["onHit"]);
        if (scene[kind]["positions"].size() == 0) scene[kind]["positions"].Fail("at least one start position");
    }
    return d;
}

// An empty path means silence, which lets the content leave out an optional sound such as an
// attacker's `fall`.
void Play(const std::string& path, float volume) {
    if (!path.empty()) SoundEffects::PlayEffect(path, volume);
}

/// The sea: a plane of the tiled sea picture drifting back under the boat, its picture scrolled by the manager.
void BuildSea(Scene& scene, const ContentNode& o, const BarqueData& data, BarqueManager& manager) {
    GameObject* sea = MeshRenderer::CreatePrimitive(PrimitiveType::Plane, "Ocean");
    sea->transform()->SetPosition(ContentValues::Vec3(o["position"]));
    const Vector3 size = ContentValues::Vec3(o["size"]);
    sea->transform()->SetLocalScale({size.x / 10.f, 1.f, size.z / 10.f});  // the plane is 10 units square
    const Vector2 tiles = ContentValues::Vec2(o["tiles"]);
    auto* filter = sea->GetComponent<MeshFilter>();
    // This refers to the mesh the filter holds now, so everything has to be copied out of it
    // before the filter is given the new mesh below.
    const Mesh& plane = *filter->mesh;
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = plane.vertices;
    mesh->normals = plane.normals;
    mesh->triangles = plane.triangles;
    // Multiplying the coordinates repeats the picture: with tiles of (4, 6) the corner at (1, 1)
    // moves to (4, 6), four pictures across and six along. It is done on a copy so that the
    // primitive's own mesh keeps its coordinates.
    for (const Vector2& uv : plane.uv) mesh->uv.push_back(uv * tiles);
    mesh->RecalculateBounds();
    mesh->Apply();
    filter->mesh = mesh;
    auto* renderer = sea->GetComponent<MeshRenderer>();
    std::shared_ptr<Texture> picture = Texture::Load(o["picture"].String());
    // The tiled coordinates and the manager's running offset both leave the 0 to 1 range, where a
    // clamped picture would only smear its edge.
    if (picture) picture->wrapMode = TextureWrapMode::Repeat;
    renderer->material().mainTexture = picture;
    renderer->material().lit = false;
    auto* drift = sea->AddComponent<Basic3DMovement>();
    drift->_speed = o["drift"].Float();
    manager.ocean = Ref<MeshRenderer>(renderer);
    manager.ocean_mouvement = Ref<Basic3DMovement>(drift);
    // Start copies this into `_current_speed`, so it has to be set before the manager starts.
    manager.speed = data.seaSpeed;
}

/// An attacker of one step at one start position: the element that calls it, the target it is, its dive.
Target* BuildAttacker(const ContentNode& a, const StepData& step, const Vector3& start, const std::string& name,
                      Transform* parent, Transform* boat, StepRun& run) {
    // The root carries the logic and the body below it carries the picture, hit box and aim
    // helper. Hiding the body therefore takes the attacker out of sight and reach while the root
    // can still finish its step element.
    GameObject* root = GameObject::Create(name, parent);
    root->transform()->SetPosition(start);
    auto* element = root->AddComponent<StepElement>();
    auto* animator = root->AddComponent<Animator>();
    animator->SetController("HideTarget");
    auto* relay = root->AddComponent<ButtonState>();
    element->animator = Ref<Animator>(animator);
    // The element and the target share this relay and the animator. That is the link between the
    // two: what the step's call sets off on the relay can make the target appear, and the target's
    // end can be reported back through it.
    element->state = Ref<ButtonState>(relay);
    element->triggerToCall = "Appear";
    element->nextCallAfterSecond = true;
    element->secondToNextCall = step.secondToNextCall;
    element->nextCallOnAppear = true;
    // Elements are added in the order of the start positions. The manager's `ravens` follow the
    // same order, and ActiveDialogRavenStep pairs the two by index.
    run.stepElements.emplace_back(element);

    auto* target = root->AddComponent<Target>();
    target->target = root->transform();
    target->state = Ref<ButtonState>(relay);
    target->animator = Ref<Animator>(animator);
    GameObject* body = LevelPieces::Picture("Body", root->transform(), a["picture"].String(), a["scale"].Float());
    body->SetLayer(Layers::MajorTarget);
    body->SetTag("Flesh");
    target->triggers.emplace_back(LevelPieces::HitBox(*body, ContentValues::Vec3(a["hitSize"])));
    body->AddComponent<ImpactScore>()->target = target;
    // The same `onHit` node was already checked by ReadBarque.
    HitBehaviours::Attach(*root, a["onHit"]);
    // InitChainTargets hands this point to the chain power. As a child of the body it moves along
    // with the dive.
    target->lightningTarget = GameObject::Create("LightningTarget", body->transform())->transform();

    // The helper gets its own object, layer and trigger so that its zone stays separate from the
    // hit box, and a change of its size by BarqueDifficulty leaves the hit box alone.
    GameObject* aid = GameObject::Create("Aid", body->transform());
    aid->SetLayer(Layers::Helper);
    auto* helper = aid->AddComponent<Helper>();
    helper->_transform = Ref<Transform>(body->transform());
    auto* zone = aid->AddComponent<SphereCollider>();
    zone->SetRadius(1.f);
    zone->SetTrigger(true);
    helper->_collider = Ref<Collider>(zone);
    target->helper = Ref<Helper>(helper);

    auto* attack = root->AddComponent<DivingAttack>();
    attack->boat = Ref<Transform>(boat);
    attack->target = Ref<Target>(target);
    attack->speed = step.speed;
    attack->damage = step.damage;
    attack->reachDistance = a["reachDistance"].Float();

    // Sent at the boat as it shows; gone (struck or through), it ends its element.
    Ref<DivingAttack> dive(attack);
    // The listeners below run long after this function has returned, so they keep Refs by value
    // and test each one before use.
    Ref<ButtonState> moments(relay);
    Ref<GameObject> picture(body);
    const std::string cry = a["sound"].String();
    // The body is switched on again first, since an earlier disappearance may have hidden it, and
    // only then does the dive begin.
    target->OnAppear.AddWiredListener(Ref<Object>(target), [dive, picture, cry] {
        if (picture) picture->SetActive(true);
        Play(cry, 0.6f);
        if (dive) dive->Dive();
    });
    // Both closing calls are made in a row once the picture is hidden, so the element ends at
    // once, whether the attacker was struck or got through.
    target->OnDisappear.AddWiredListener(Ref<Object>(target), [moments, picture] {
        if (picture) picture->SetActive(false);
        if (!moments) return;
        moments->OnDesappear();
        moments->EndDesappear();
    });
    const std::string fall = a.String("fall", "");
    target->OnDead.AddWiredListener(Ref<Object>(target), [fall] { Play(fall, 0.8f); });
    // Out of the crossing until its step calls it (a mode may use fewer attackers than start positions).
    root->SetActive(false);
    return target;
}

/// One step of the crossing: an element per start position of its kind, the first few of which attack.
StepRun* BuildStep(Scene& scene, const ContentNode& sceneData, const StepData& step, int index, Transform* boat,
                   BarqueManager& manager, std::vector<Target*>& attackers) {
    const bool ravens = step.kind == BarqueCrossingData::Kind::Ravens;
    const ContentNode a = sceneData[ravens ? "raven" : "squall"];
    GameObject* go = scene.CreateGameObject("Step" + std::to_string(index + 1));
    auto* run = go->AddComponent<StepRun>();
    int k = 0;
    for (const ContentNode& start : a["positions"].Items()) {
        Target* t = BuildAttacker(a, step, ContentValues::Vec3(start),
                                  std::string(ravens ? "Raven" : "Squall") + std::to_string(++k), go->transform(), boat,
                                  *run);
        attackers.push_back(t);
        // The slow effect, the chain's aim points and the helper sizes are all worked out from
        // this list, so an attacker missing from it would get none of them.
        manager.targets.emplace_back(t);
        // Ravens are left out because ActiveDialogRavenStep links those in the manager's `ravens`,
        // in a way that depends on the dialog. Linking them here as well would make them appear
        // twice.
        if (!ravens)
            if (ButtonState* relay = t->state.Get()) {
                Ref<Target> self(t);
                relay->_onAppear.AddWiredListener(Ref<Object>(t), [self] {
                    if (self && !self->IsDead()) self->Appear();  // one struck while it waited stays down
                });
            }
    }
    return run;
}

/// The talking raven of a first crossing: a bubble over the play for a few seconds as the ravens come.
StepRun* BuildDialog(Scene& scene, const ContentNode& d, Transform* hud) {
    // The run sits on an object of its own, apart from the panel. ActiveDialogRavenStep switches
    // that object on or off to allow the dialog, while the panel under the HUD is only shown and
    // hidden.
    auto* run = scene.CreateGameObject("RavenDialog")->AddComponent<StepRun>();
    run->numberElementAppear = 1;
    GameObject* panel = GameObject::Create("RavenDialogPanel", hud);
    auto* rect = panel->AddComponent<RectTransform>();
    // Low over the boat, clear of the sky the ravens come from; touches go through it to the swipe.
    rect->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
    rect->anchoredPosition = {0.f, 170.f};
    rect->sizeDelta = {1100.f, 280.f};
    auto* bubble = panel->AddComponent<Image>();
    bubble->sprite = d["bubble"].String();
    bubble->raycastTarget = false;
    GameObject* bird = GameObject::Create("Raven", panel->transform());
    auto* birdRect = bird->AddComponent<RectTransform>();
    birdRect->SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
    birdRect->anchoredPosition = {140.f, 0.f};
    birdRect->sizeDelta = {220.f, 220.f};
    auto* face = bird->AddComponent<Image>();
    face->sprite = d["picture"].String();
    face->raycastTarget = false;
    GameObject* words = GameObject::Create("Words", panel->transform());
    auto* wordsRect = words->AddComponent<RectTransform>();
    wordsRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Shifted to the right of the panel's middle to leave room for the raven at its left edge.
    wordsRect->anchoredPosition = {110.f, 0.f};
    wordsRect->sizeDelta = {760.f, 240.f};
    auto* text = words->AddComponent<Text>();
    text->term = d["text"].String();
    text->fontSize = 40;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color{0.15f, 0.1f, 0.08f, 1.f};
    // Hidden from the start, so the bubble does not show before its step is called.
    panel->SetActive(false);
    auto* element = panel->AddComponent<StepElement>();
    run->stepElements.emplace_back(element);
    const float seconds = d["seconds"].Float();
    Ref<StepElement> self(element);
    // The bubble is put away by time alone and does not wait for the ravens. The delayed call
    // tests the element again, as it may be gone by then.
    run->onCall.AddWiredListener(Ref<Object>(run), [self, seconds] {
        if (!self) return;
        self->Call();
        self->Invoke([self] { if (self) self->gameObject()->SetActive(false); }, seconds);
    });
    return run;
}

}  // namespace

void CheckBarqueData() {
    // The reading is done only for the errors it raises; its result is dropped.
    LevelPieces::CheckThrowingLevel(Level::BARQUE, [](const MissionSetup& setup) { ReadBarque(setup); });
}

void BuildBarqueScene(Scene& scene) {
    Scene::BuildScope scope;
    const MissionSetup setup = MissionSetup::Of(Level::BARQUE);
    const ContentNode root = setup.root();
    // Read before anything is created, so an error found here leaves no half-built level behind.
    const BarqueData data = ReadBarque(setup);
    const ContentNode sceneData = root["scene"];
    AddLevelAudio(Level::BARQUE);

    GameObject* controller = GameObject::Create("BarqueManager");
    auto* manager = controller->AddComponent<BarqueManager>();
    controller->AddComponent<NavigationManager>();
    if (setup.authored) manager->practiceMission = setup.mission;
    manager->luckyCardBonusValue = data.luckyCardBonus;
    manager->maxHealth = data.maxHealth;

    Camera* camera = LevelPieces::ThrowingStage(scene, root, *manager);
    BuildSea(scene, sceneData["ocean"], data, *manager);

    const ContentNode b = sceneData["boat"];
    // Made before the steps because each attacker is given the boat's transform to dive at.
    GameObject* boat = LevelPieces::Picture("Boat", nullptr, b["picture"].String(), b["scale"].Float());
    boat->transform()->SetPosition(ContentValues::Vec3(b["position"]));

    std::vector<Target*> attackers;
    StepRun* ravenStep = nullptr;
    StepRun* squallStep = nullptr;
    for (size_t i = 0; i < data.steps.size(); ++i) {
        const StepData& step = data.steps[i];
        // Marks where this step's attackers begin in the shared list. If 3 squalls were built
        // before, `from` is 3 and the ravens are taken from index 3 on, which keeps `ravens` in
        // line with the elements of `ravenStep`.
        const size_t from = attackers.size();
        StepRun* run = BuildStep(scene, sceneData, step, int(i), boat->transform(), *manager, attackers);
        // Elements exist for all start positions, and this number decides how many are used: with
        // 8 positions and a count of 5, three stay inactive.
        run->numberElementAppear = step.kind == BarqueCrossingData::Kind::Ravens ? data.numberRavens : data.numberSqual;
        manager->levelSteps.emplace_back(run);
        if (step.kind == BarqueCrossingData::Kind::Ravens && !ravenStep) {
            ravenStep = run;
            for (size_t k = from; k < attackers.size(); ++k) manager->ravens.emplace_back(attackers[k]);
        }
        // Stays null in a crossing without squalls, as `ravenStep` does without ravens;
        // BarqueDifficulty skips an empty reference.
        if (step.kind == BarqueCrossingData::Kind::Squalls && !squallStep) squallStep = run;
    }
    Ref<BarqueManager> rules(manager);
    for (size_t i = 0; i < manager->levelSteps.size(); ++i) {
        // Settled while wiring, by position in the list. With three steps the first two lead to
        // NextStep and the third to EndCrossing; a single step leads straight to EndCrossing. The
        // list cannot be empty, since the reading refuses a crossing without steps.
        const bool last = i + 1 == manager->levelSteps.size();
        manager->levelSteps[i]->onAfterDisappearCall.AddWiredListener(Ref<Object>(manager), [rules, last] {
            if (!rules) return;
            if (last) rules->EndCrossing();
            else rules->NextStep();
        });
    }
    manager->stepRunRaven = Ref<StepRun>(ravenStep);

    const ContentNode powers = sceneData["powers"];
    const ContentNode s = powers["slow"];
    auto* slow = scene.CreateGameObject("SlowKunai")->AddComponent<SlowKunai>();
    slow->gameplayManager = manager;
    slow->reloadTime = data.slowReload;
    slow->playingTime = data.slowPlaying;
    slow->reloadOnStop = true;
    slow->playingDecrementalDisplay = true;
    slow->_timeSpeed = s["timeSpeed"].Float();
    slow->_acceleration = s["acceleration"].Float();
    slow->blurValue = s["blurValue"].Float();
    slow->spacing = s["spacing"].Int(1, 16);
    slow->color = ContentValues::ColorOf(s["color"]);
    manager->slowKunai = Ref<SlowKunai>(slow);
    const std::string slowSound = s["sound"].String();
    slow->onPlay.AddWiredListener(Ref<Object>(slow), [slowSound] { Play(slowSound, 1.f); });
    const ContentNode c = powers["chain"];
    auto* chain = scene.CreateGameObject("ChainKunai")->AddComponent<ChainKunai>();
    chain->gameplayManager = manager;
    chain->reloadTime = data.chainReload;
    chain->playingTime = 0.f;  // plays until its volley stops it
    chain->reloadOnStop = true;
    chain->secondBetweenThrow = c["secondBetweenThrow"].Float();
    chain->amountThrowKunai = c["amountThrowKunai"].Int(1, 64);
    manager->chainKunai = Ref<ChainKunai>(chain);
    const std::string chainSound = c["sound"].String();
    chain->onPlay.AddWiredListener(Ref<Object>(chain), [chainSound] { Play(chainSound, 1.f); });

    auto* swipe = scene.CreateGameObject("KunaiSwipe")->AddComponent<KunaiSwipeGestureManager>();
    const ContentNode sw = sceneData["swipe"];
    swipe->projectionCamera = camera;
    swipe->startSwipeLine = ContentValues::Vec2(sw["startSwipeLine"]);
    swipe->endSwipeLine = ContentValues::Vec2(sw["endSwipeLine"]);
    swipe->timeBetweenThrow = data.timeBetweenThrow;
    swipe->multiplyVelocity = sw["multiplyVelocity"].Float();
    swipe->maxSwipe = sw["maxSwipe"].Int(1, 10);
    swipe->activeHelper = data.activeHelper;
    // The swipe is given the chain through its state interface, so the power has to exist before
    // this line.
    swipe->chainKunai = InterfaceRef<IPowerState>(chain);

    // Built after both powers, because each one is passed in with its picture to make its button.
    const MissionHud hud = MissionHud::Build(*manager, data.time, sceneData["remarkSeconds"].Float(),
                                             sceneData["tutorial"].String(), {slow, s["picture"].String()},
                                             {chain, c["picture"].String()});
    // Kept so that Start can put the buttons away together with the powers for a player who does
    // not favour this weapon.
    manager->powerButtons = {Ref<GameObject>(hud.powerButton), Ref<GameObject>(hud.power2Button)};
    // The counter shows the attackers struck out of those the crossing sends.
    hud.counter->MaxValue(data.numberRavens + data.numberSqual);
    Ref<CounterInterface> counter(hud.counter);
    // Attackers of all steps are wired, including those a mode leaves unused; these are not called
    // and so add nothing.
    for (Target* t : attackers)
        t->OnDead.AddWiredListener(Ref<Object>(hud.counter), [counter] {
            if (counter) counter->CurrentValue(counter->CurrentValue() + 1);
        });
    const ContentNode hit = sceneData["hitBoat"];
    const std::string hitSound = hit["sound"].String();
    const float shake = hit["shake"].Float();
    // The boat's health: a heart per point under the pause button, each lost one put away.
    std::vector<Ref<GameObject>> hearts;
    const ContentNode h = sceneData["hearts"];
    const std::string heart = h["picture"].String();
    const float size = h["size"].Float(), spacing = h["spacing"].Float();
    // A part of a point still gets a whole heart: a health of 2.5 makes three.
    for (int i = 0; i < int(std::ceil(data.maxHealth)); ++i) {
        GameObject* go = GameObject::Create("Heart" + std::to_string(i + 1), hud.root);
        auto* rect = go->AddComponent<RectTransform>();
        rect->SetAnchors({0.f, 1.f}, {0.f, 1.f});
        // Hearts run to the right from the top left corner: with a spacing of 60 they stand at 70,
        // 130 and 190.
        rect->anchoredPosition = {70.f + spacing * float(i), -200.f};
        rect->sizeDelta = {size, size};
        auto* image = go->AddComponent<Image>();
        image->sprite = heart;
        image->raycastTarget = false;
        hearts.emplace_back(go);
    }
    // The list of hearts is copied into the listener, so this has to come after the loop that
    // fills it.
    manager->onHitPlayer.AddWiredListener(Ref<Object>(manager), [rules, hearts, hitSound, shake] {
        Play(hitSound, 1.f);
        if (CameraShake* shaker = CameraShake::Instance()) shaker->ShakeOnce(shake * 4.f, 4.f, 0.05f, 0.4f);
        if (!rules) return;
        const float left = rules->Health();
        for (size_t i = 0; i < hearts.size(); ++i)
            if (hearts[i]) hearts[i]->SetActive(float(i) + 0.5f < left);
    });

    // Needs the HUD, since the panel is created under its root.
    manager->stepRunDialogRaven = Ref<StepRun>(BuildDialog(scene, sceneData["dialogRaven"], hud.root));
    if (ravenStep) {
        Ref<StepRun> dialog(manager->stepRunDialogRaven);
        // Whether the dialog is on is asked at each call and not here, because
        // ActiveDialogRavenStep may switch it after the scene is built.
        ravenStep->onCall.AddWiredListener(Ref<Object>(manager), [dialog] {
            if (dialog && dialog->gameObject()->activeInHierarchy()) dialog->Call();
        });
    }

    auto* difficulty = controller->AddComponent<BarqueDifficulty>();
    difficulty->gamePlayManager = manager;
    difficulty->barqueManager = InterfaceRef<IRavenDialog>(manager);
    difficulty->stepRunRaven = Ref<StepRun>(ravenStep);
    difficulty->stepRunSqual = Ref<StepRun>(squallStep);
    // The whole section is read again for each mode, so the tables pass the same checks as the
    // mode being built. Their order has to follow DifficultyMode, whose value Apply uses as the
    // index.
    difficulty->numberRavens = setup.EveryMode([](const MissionSetup& m) { return ReadBarque(m).numberRavens; });
    difficulty->numberSqual = setup.EveryMode([](const MissionSetup& m) { return ReadBarque(m).numberSqual; });
    difficulty->sizePixelHelpers = setup.EveryMode([](const MissionSetup& m) { return ReadBarque(m).helperSize; });
    setup.ModeTables(*difficulty, setup.section["rules"], setup.section["time"]);
}

}  // namespace veka
