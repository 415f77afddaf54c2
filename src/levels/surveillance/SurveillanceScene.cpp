/*
 * Turns the surveillance level's content into a playable scene. ReadSurveillance gathers the
 * mission values into one struct and rejects bad ones; both the builder and the standalone check
 * go through it. BuildSurveillanceScene then creates the manager and hangs everything else on it:
 * guards, ninjas, powers, interface and alarm. Scales, pictures and sounds are read directly from
 * the "scene" node while the objects are made. Sounds and alarm are joined by listeners, so the
 * builder has no further part once it returns.
 */
#include "levels/surveillance/SurveillanceScene.h"

#include <string>
#include <vector>

#include "effects/FadeImage.h"
#include "gestures/SurveillanceSwipeGesture.h"
#include "kit/ButtonState.h"
#include "levels/shared/BlowgunStage.h"
#include "levels/shared/LevelPieces.h"
#include "levels/shared/MissionHud.h"
#include "levels/shared/MissionSetup.h"
#include "levels/surveillance/SurveillanceDifficulty.h"
#include "levels/surveillance/SurveillanceManager.h"
#include "levels/surveillance/SurveillanceNinja.h"
#include "mission/CounterInterface.h"
#include "mission/JaugeManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CompositeCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/services/ContentFile.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "powers/ChainBlowgun.h"
#include "powers/InfiniteBlow.h"
#include "scenes/NavigationManager.h"
#include "services/SoundEffects.h"
#include "targets/TargetSleep.h"
#include "throwing/ContentValues.h"

namespace veka {

namespace {

// Each name is both a key in the guard's "poses" data and the name of the child picture made for
// it, so a rename must reach the content file too.
constexpr const char* kPoses[] = {"Run", "Sleep", "Splash", "Wake", "View"};
// Drawing order, back to front: rails, guards on them, bushes and their guards, the gate, the ninjas.
constexpr int kRailOrder = -50, kGuardOrder = -40, kBushOrder = -20, kGateOrder = -10, kNinjaOrder = 0;
// These limits also keep the drawing orders apart: eight rail guards take -40 to -33, behind the
// bush guards at -21, and eight ninjas take 0 down to -7, in front of the gate at -10.
constexpr int kMaxGuards = 8, kMaxNinjas = 8;

struct Rail {
    Vector3 position{0, 0, 0};
    // First phase in x and last phase in y, both within 0 to 1; equal values are accepted.
    Vector2 startRange{0, 1};
};

/// One authored mission's tuning for one mode.
struct SurveillanceData {
    // ReadSurveillance assigns every scalar below, so changing these initial values does not
    // retune a level; the content file does.
    float time = 100.f;
    int32_t luckyCardBonus = 1;
    // Kept as the whole list instead of one value for the mode, because the difficulty component
    // receives it as a list.
    std::vector<float> speedRail;
    float offsetSleep = 2.f, timeSleeping = 6.f, timeProcessWakeUp = 3.f, timeProcessRun = 1.f;
    int steps = 10, ninjas = 3;
    std::vector<Rail> rails;
    std::vector<Vector3> bushes;
    BlowgunStage::Breath breath;
    float chainReload = 18.f, chainInterval = 0.6f;
    int chainShots = 6;
};

// Mission values come from the setup's section, while the chain blowgun and blink settings come
// from the root's "scene" node, which all missions share. A failure leaves through an exception,
// so a returned struct has passed the range checks made here.
SurveillanceData ReadSurveillance(const MissionSetup& setup) {
    const ContentNode m = setup.section;
    const ContentNode scene = setup.root()["scene"];
    SurveillanceData d;
    setup.Rules(m["rules"]);
    d.time = setup.PerMode(m["time"], 1.f, 3600.f);
    d.luckyCardBonus = setup.PerMode(m["luckyCardBonus"], 0, 1000);
    for (const ContentNode& v : m["speedRail"].Items()) d.speedRail.push_back(ContentValues::Float(v, 0.05f, 20.f));
    d.offsetSleep = setup.PerMode(m["offsetSleep"], 0.f, 60.f);
    d.timeSleeping = setup.PerMode(m["timeSleeping"], 0.1f, 600.f);
    d.timeProcessWakeUp = setup.PerMode(m["timeProcessWakeUp"], 0.f, 600.f);
    d.timeProcessRun = setup.PerMode(m["timeProcessRun"], 0.f, 600.f);
    d.steps = setup.PerMode(m["steps"], 1, 100);
    d.ninjas = m["ninjas"].Int(1, kMaxNinjas);
    for (const ContentNode& r : m["rails"].Items()) {
        Rail rail;
        rail.position = ContentValues::Vec3(r["position"]);
        rail.startRange = ContentValues::Vec2(r["startRange"]);
        // With x at least 0, y at most 1 and x no greater than y, both ends must lie within 0 to
        // 1. So {0.2, 0.6} passes and {0.6, 0.2} fails.
        if (rail.startRange.x < 0.f || rail.startRange.y > 1.f || rail.startRange.x > rail.startRange.y)
            r["startRange"].Fail("a first and a last phase, 0 <= first <= last <= 1");
        d.rails.push_back(rail);
    }
    // A mission needs a patrolling guard; bushes, read next, may be left out altogether.
    if (d.rails.empty()) m["rails"].Fail("at least one rail");
    if (m.Has("bushes"))
        for (const ContentNode& b : m["bushes"].Items()) d.bushes.push_back(ContentValues::Vec3(b["position"]));
    // The limit is on the sum: five rails leave room for three bushes, and a fourth bush fails.
    if (d.rails.size() + d.bushes.size() > size_t(kMaxGuards)) m["rails"].Fail("at most 8 guards, rails and bushes together");
    // A mission may ask more breath of each dart than the courtyard does.
    d.breath = BlowgunStage::ReadBreath(setup);
    const ContentNode chain = scene["chainBlowgun"];
    d.chainReload = setup.PerMode(chain["reloadTime"], 0.f, 600.f);
    d.chainInterval = ContentValues::Float(chain["secondBetweenThrow"], 0.f, 10.f);
    d.chainShots = chain["amountThrowBlowgun"].Int(1, 64);
    // The result is dropped here; the builder reads the same field again with the same bounds when
    // it sets up the alarm's fade.
    ContentValues::Float(scene["blink"]["duration"], 0.05f, 60.f);
    return d;
}

// An empty path means silence, so the listeners can call this without testing whether the content
// names a sound.
void Play(const std::string& path, float volume) {
    if (!path.empty()) SoundEffects::PlayEffect(path, volume);
}

/// A guard: a root the controller moves (the patrol, or the rise out of a bush) holding the catch and
/// exact shapes, and a "Body" with one picture per pose.
TargetSleep* BuildGuard(const ContentNode& scene, const SurveillanceData& d, Transform* parent, const std::string& name,
                        const std::string& controller, Vector2 startRange, int order) {
    const ContentNode g = scene["guard"];
    GameObject* root = GameObject::Create(name, parent);
    // The chain blowgun's target mask selects this layer, so a guard moved to another one would
    // drop out of that mask.
    root->SetLayer(Layers::Target);
    root->SetTag("Flesh");
    auto* guard = root->AddComponent<TargetSleep>();
    guard->mainTransform = root->transform();
    guard->state = root->AddComponent<ButtonState>();
    auto* animator = root->AddComponent<Animator>();
    animator->SetController(controller);
    guard->animator = animator;
    guard->timeSleeping = d.timeSleeping;
    guard->timeProcessWakeUp = d.timeProcessWakeUp;
    guard->timeProcessRun = d.timeProcessRun;
    guard->startRange = startRange;

    GameObject* body = GameObject::Create("Body", root->transform());
    const float scale = ContentValues::Float(g["scale"], 0.01f, 10.f);
    for (const char* pose : kPoses) {
        GameObject* picture = BlowgunStage::Scenery(pose, body->transform(), g["poses"][pose].String(), scale, order);
        // Only "Run" is visible at first. The string_view makes the comparison look at the
        // characters; two plain char pointers would compare addresses.
        picture->SetActive(std::string_view(pose) == "Run");
    }
    auto* catchArea = root->AddComponent<BoxCollider2D>();
    catchArea->SetSize(ContentValues::Vec2(g["catchSize"]));
    auto* exact = root->AddComponent<BoxCollider2D>();
    exact->SetSize(ContentValues::Vec2(g["hitSize"]));
    // Marks only the hit box for the composite that becomes _colliderShape. The larger role of
    // catching nearby throws stays with the separate box kept in _helper.
    exact->SetUsedByComposite(true);
    guard->_helper = catchArea;
    guard->_colliderShape = root->AddComponent<CompositeCollider2D>();
    // Both points are children of the root, so they travel with the guard as its controller moves
    // it.
    guard->_autoTarget = GameObject::Create("AutoTarget", root->transform())->transform();
    guard->_impactTarget = GameObject::Create("ImpactTarget", root->transform())->transform();
    const ContentNode sounds = scene["sounds"];
    const std::string sleep = sounds["sleep"].String();
    const float volume = ContentValues::Float(sounds["volume"], 0.f, 1.f);
    // The path and volume are captured by value because these locals are gone by the time the
    // guard is hit.
    guard->_onHit.AddWiredListener(Ref<Object>(guard), [sleep, volume] { Play(sleep, volume); });
    const std::string wake = sounds["wake"].String();
    guard->_onWakeup.AddWiredListener(Ref<Object>(guard), [wake, volume] { Play(wake, volume); });
    return guard;
}

}  // namespace

// The struct read for each section is thrown away: reading it is the whole check, and a bad value
// surfaces as the exception.
void CheckSurveillanceData() {
    BlowgunStage::CheckSections(Level::SURVEILLANCE, [](const MissionSetup& setup) { ReadSurveillance(setup); });
}

// The order of construction matters. The manager comes first because the launcher, guards and
// powers refer to it; the powers must exist before the interface gives them buttons; the interface
// must exist before the breath gauge and the alarm flash; and the swipe gesture needs the camera,
// the gauge and both powers.
void BuildSurveillanceScene(Scene& scene) {
    Scene::BuildScope scope;
    const MissionSetup setup = MissionSetup::Of(Level::SURVEILLANCE);
    const ContentNode root = setup.root();
    // Read before the level's objects are created, so a bad mission value stops the build before
    // there is a half-made courtyard.
    const SurveillanceData data = ReadSurveillance(setup);
    const ContentNode s = root["scene"];
    SurveillanceManager::RegisterAnimationEvents();
    ButtonState::RegisterAnimationEvents();
    AddLevelAudio(Level::SURVEILLANCE);

    GameObject* controller = GameObject::Create("SurveillanceManager");
    auto* manager = controller->AddComponent<SurveillanceManager>();
    controller->AddComponent<NavigationManager>();
    if (setup.authored) manager->practiceMission = setup.mission;
    manager->luckyCardBonusValue = data.luckyCardBonus;
    manager->_offsetSleep = data.offsetSleep;

    Camera* camera = BlowgunStage::FlatCamera(scene, s["camera"]);
    BlowgunStage::Backdrop(scene, s["background"]);
    BlowgunStage::DartLauncher(scene, setup, *manager);

    const ContentNode railData = s["rail"];
    const float railLength = ContentValues::Float(railData["length"], 0.1f, 100.f);
    for (size_t i = 0; i < data.rails.size(); ++i) {
        GameObject* rail = scene.CreateGameObject("Rail" + std::to_string(i + 1));
        // The track and the guard are children of the rail, so this one position places the whole
        // patrol.
        rail->transform()->SetPosition(data.rails[i].position);
        GameObject* track = BlowgunStage::Scenery("Track", rail->transform(), railData["picture"].String(), 1.f, kRailOrder);
        // Stretches the picture along x only, in proportion to the length: 8 gives a scale of 1
        // and 12 gives 1.5. The guard is not a child of the track, so it keeps its shape.
        track->transform()->SetLocalScale({railLength / 8.f, 1.f, 1.f});
        // The guards walk on the rail: it runs at their feet.
        track->transform()->SetLocalPosition({0.f, -0.5f * ContentValues::Vec2(s["guard"]["hitSize"]).y, 0.f});
        TargetSleep* guard = BuildGuard(s, data, rail->transform(), "Guard", railData["controller"].String(),
                                        data.rails[i].startRange, kGuardOrder + int(i));
        manager->_targetRail.emplace_back(guard);
    }
    const ContentNode bushData = s["bush"];
    for (size_t i = 0; i < data.bushes.size(); ++i) {
        GameObject* spot = scene.CreateGameObject("Bush" + std::to_string(i + 1));
        spot->transform()->SetPosition(data.bushes[i]);
        // One order below the leaves, so the bush covers its guard. Bushes carry no start range in
        // the data, so the full range of 0 to 1 is passed.
        TargetSleep* guard = BuildGuard(s, data, spot->transform(), "Guard", bushData["controller"].String(), {0.f, 1.f},
                                        kBushOrder - 1);
        manager->_targetBush.emplace_back(guard);
        BlowgunStage::Scenery("Leaves", spot->transform(), bushData["picture"].String(),
                              ContentValues::Float(bushData["scale"], 0.01f, 10.f), kBushOrder);
    }
    // The guards are what the player aims at.
    for (const Ref<TargetSleep>& guard : manager->_targetRail) manager->targets.emplace_back(guard.Get());
    // Bush guards are appended after the rail guards, the same order the manager documents for its
    // guards in play.
    for (const Ref<TargetSleep>& guard : manager->_targetBush) manager->targets.emplace_back(guard.Get());

    const ContentNode gate = s["gate"];
    GameObject* goal = scene.CreateGameObject("Gate");
    goal->transform()->SetPosition(ContentValues::Vec3(gate["position"]));
    BlowgunStage::Scenery("Picture", goal->transform(), gate["picture"].String(),
                          ContentValues::Float(gate["scale"], 0.01f, 10.f), kGateOrder);

    const ContentNode n = s["ninjas"];
    const Vector3 start = ContentValues::Vec3(n["start"]), spacing = ContentValues::Vec3(n["spacing"]);
    const float ninjaScale = ContentValues::Float(n["scale"], 0.01f, 10.f);
    for (int i = 0; i < data.ninjas; ++i) {
        GameObject* ninja = scene.CreateGameObject("Ninja" + std::to_string(i + 1));
        // Ninjas line up from the start by whole spacings: with a start x of -6 and a spacing x of
        // -1, the third one (i = 2) stands at -8.
        ninja->transform()->SetPosition(start + spacing * float(i));
        auto* animator = ninja->AddComponent<Animator>();
        animator->SetController(n["controller"].String());
        // EndStep shifts the ninja's own transform, and both pictures follow it through this
        // child.
        GameObject* stride = GameObject::Create("Stride", ninja->transform());
        // Subtracting the index draws earlier ninjas in front of later ones where they overlap.
        // Both pictures of a ninja share one order, and the crouch is the one shown at first.
        BlowgunStage::Scenery("Crouch", stride->transform(), n["crouch"].String(), ninjaScale, kNinjaOrder - i);
        BlowgunStage::Scenery("Dash", stride->transform(), n["dash"].String(), ninjaScale, kNinjaOrder - i)->SetActive(false);
        auto* walker = ninja->AddComponent<SurveillanceNinja>();
        // Steps times stride is the whole walk: 10 steps of 0.8 cover 8 units along x. The gate's
        // position is separate data, so a change to any of the three needs a look at where the
        // ninjas end up.
        walker->steps = data.steps;
        walker->stride = ContentValues::Float(n["stride"], 0.01f, 10.f);
        // The ninjas stride together: the first one's footfall is heard for all.
        if (i == 0) {
            const std::string step = s["sounds"]["step"].String();
            const float volume = ContentValues::Float(s["sounds"]["volume"], 0.f, 1.f);
            walker->onStep.AddWiredListener(Ref<Object>(walker), [step, volume] { Play(step, volume); });
        }
        // Added once per ninja, so the list's length equals the number of ninjas built.
        manager->_ninjaAnimator.emplace_back(animator);
    }

    InfiniteBlow* infinite = BlowgunStage::InfiniteBreath(scene, *manager, data.breath);
    manager->infiniteBlow = infinite;
    auto* chain = scene.CreateGameObject("ChainBlowgun")->AddComponent<ChainBlowgun>();
    chain->gameplayManager = manager;
    chain->reloadTime = data.chainReload;
    chain->playingTime = 0.f;  // plays until its volley stops it
    chain->reloadOnStop = true;
    chain->secondBetweenThrow = data.chainInterval;
    chain->amountThrowBlowgun = data.chainShots;
    // A mask holds one bit per layer, so the layer's number has to be shifted into place; used
    // unshifted, it would select different layers. BuildGuard puts every guard's root on this
    // layer.
    chain->maskOfTarget = LayerMask(1 << Layers::Target);
    manager->chainBlowgun = chain;

    const MissionHud hud = MissionHud::Build(*manager, data.time, s["remarkSeconds"].Float(), s["tutorial"].String(),
                                             {infinite, s["infiniteBlow"]["picture"].String()},
                                             {chain, s["chainBlowgun"]["picture"].String()});
    // The mission counts no targets down: the ninjas' progress is on the field.
    GameObject* counterBox = hud.counter->gameObject()->parentObject();
    (counterBox ? counterBox : hud.counter->gameObject())->SetActive(false);
    manager->powerButtons = {Ref<GameObject>(hud.powerButton), Ref<GameObject>(hud.power2Button)};
    // The swipe gesture below is given this same gauge.
    JaugeManager* breath = BlowgunStage::BreathGauge(*manager, hud, *infinite);

    // The alarm: the screen flashes once when a guard spots the ninjas; its end loses the mission.
    const ContentNode b = s["blink"];
    GameObject* flash = GameObject::Create("AlarmBlink", hud.root);
    auto* rect = flash->AddComponent<RectTransform>();
    // Anchors in opposite corners with a zero sizeDelta make the flash fill its parent at any
    // screen size.
    rect->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    rect->sizeDelta = {0.f, 0.f};
    auto* glow = flash->AddComponent<Image>();
    glow->sprite = b["picture"].String();
    // The image covers the whole interface even while transparent; as a raycast target it would
    // take the touches meant for what lies beneath.
    glow->raycastTarget = false;
    // Zero alpha keeps the flash invisible until the fade drives it.
    glow->color = {1.f, 1.f, 1.f, 0.f};
    auto* blink = flash->AddComponent<FadeImage>();
    blink->image = glow;
    blink->duration = ContentValues::Float(b["duration"], 0.05f, 60.f);
    blink->minimum = ContentValues::Float(b["minimum"], 0.f, 1.f);
    blink->maximum = ContentValues::Float(b["maximum"], 0.f, 1.f);
    manager->_blinkEffect = blink;
    const std::string alarm = s["sounds"]["alarm"].String();
    const float alarmVolume = ContentValues::Float(s["sounds"]["volume"], 0.f, 1.f);
    // Tied to the start of the fade, so whatever starts the flash also sounds the alarm.
    blink->onBeginFade.AddWiredListener(Ref<Object>(blink), [alarm, alarmVolume] { Play(alarm, alarmVolume); });

    auto* swipe = scene.CreateGameObject("BlowgunSwipe")->AddComponent<SurveillanceSwipeGesture>();
    BlowgunStage::Tune(*swipe, s["swipe"], data.breath, camera, breath);
    // The gesture holds both powers through IPowerState, so it depends on that interface and not
    // on either concrete class.
    swipe->chainBlowgun = InterfaceRef<IPowerState>(chain);
    swipe->infiniteBlowgun = InterfaceRef<IPowerState>(infinite);

    auto* difficulty = controller->AddComponent<SurveillanceDifficulty>();
    difficulty->gamePlayManager = manager;
    // The same manager is passed twice: above as the gameplay manager, here through the narrow
    // interface for setting the rail speed and removing the bush guards.
    difficulty->surveillanceManager = InterfaceRef<IRailGuards>(manager);
    difficulty->_speedRail = data.speedRail;
    // Takes the raw content nodes, since the values in data have already been resolved for a
    // single mode.
    setup.ModeTables(*difficulty, setup.section["rules"], setup.section["time"]);
}

}  // namespace veka
