/*
 * Reads one village mission's tuning into plain structs, then builds the scene from them. The
 * check sends sections through the same reader, so both apply the same limits. The build goes from
 * camera and grounds to the groups of targets, then the manager, the dart launcher, the infinite
 * breath, the interface, the gauge, the swipe and the difficulty, since most steps take objects
 * made by earlier ones. Every mercenary ends up in two places: its group's pool, which is counted
 * for the win, and the manager's target list.
 */
#include "levels/mercenaire/MercenaireScene.h"

#include <string>
#include <vector>

#include "gestures/MercenaireSwipeGesture.h"
#include "kit/ButtonState.h"
#include "levels/mercenaire/MercenaireAdaptUI.h"
#include "levels/mercenaire/MercenaireDifficulty.h"
#include "levels/mercenaire/MercenaireManager.h"
#include "levels/mercenaire/RailManager.h"
#include "levels/shared/BlowgunStage.h"
#include "levels/shared/LevelPieces.h"
#include "levels/shared/MissionHud.h"
#include "levels/shared/MissionSetup.h"
#include "mission/CounterInterface.h"
#include "mission/JaugeManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CompositeCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/services/ContentFile.h"
#include "powers/InfiniteBlow.h"
#include "scenes/NavigationManager.h"
#include "services/SoundEffects.h"
#include "targets/HideTargetManager.h"
#include "targets/ScriptedPath.h"
#include "targets/TargetMercenaire.h"
#include "throwing/ContentValues.h"

namespace veka {

namespace {

// Drawing order, back to front: the hiding targets (the ground hides them down), the ground, the streets, the houses.
constexpr int kHiddenOrder = -70, kGroundOrder = -60, kRailOrder = -50, kCoverOrder = -10;
// Upper limits on what a level file may ask for. The numbers of rails and spots are tested once
// their lists are read; the pool sizes are bounded as each number is read.
constexpr int kMaxRails = 4, kMaxPerRail = 16, kMaxSpots = 6, kMaxHiding = 16;

// One street as the file describes it. The reader fills in every field, so these defaults matter
// only for a struct made elsewhere.
struct RailData {
    Vector3 position{0, 0, 0};
    int mercenaries = 2, villagers = 4;
    float interval = 2.f, speedTarget = 1.f;
    bool leftward = false;
};

/// One authored mission's tuning for one mode.
struct MercenaireData {
    float time = 100.f;
    int32_t luckyCardBonus = 1;
    std::vector<float> speedTargets;
    std::vector<RailData> rails;
    std::vector<Vector3> spots;
    int hiddenMercenaries = 0, hiddenVillagers = 0;
    // These two keep their defaults when the mission has no hiding section.
    float timeAppear = 3.f, timeDisappear = 2.f;
    BlowgunStage::Breath breath;
};

// Gathers the mission's numbers before any object exists, so a bad one stops the build while the
// scene is still untouched. Values shared by all missions, such as scales and sounds, are read
// later, during the build.
MercenaireData ReadMercenaire(const MissionSetup& setup) {
    const ContentNode m = setup.section;
    const ContentNode scene = setup.root()["scene"];
    MercenaireData d;
    // Nothing is kept from this call; the builder hands the same section to ModeTables at its end.
    setup.Rules(m["rules"]);
    d.time = setup.PerMode(m["time"], 1.f, 3600.f);
    d.luckyCardBonus = setup.PerMode(m["luckyCardBonus"], 0, 1000);
    // The whole table is kept, unlike the time above, because the difficulty component holds one
    // speed per mode.
    for (const ContentNode& v : m["speedTargets"].Items()) d.speedTargets.push_back(ContentValues::Float(v, 0.05f, 20.f));
    for (const ContentNode& r : m["rails"].Items()) {
        RailData rail;
        rail.position = ContentValues::Vec3(r["position"]);
        rail.mercenaries = r["amountMercenaire"].Int(0, kMaxPerRail);
        rail.villagers = r["amountVillager"].Int(0, kMaxPerRail);
        rail.interval = ContentValues::Float(r["secondBetweenInvokeTarget"], 0.1f, 60.f);
        rail.speedTarget = ContentValues::Float(r["speedTarget"], 0.05f, 20.f);
        // A street without a direction keeps the unturned walk; -1 turns it, while 0 and 1 do not.
        rail.leftward = r.Has("direction") && r["direction"].Int(-1, 1) < 0;
        d.rails.push_back(rail);
    }
    if (d.rails.size() > size_t(kMaxRails)) m["rails"].Fail("at most 4 rails");
    // Without this section the list of spots stays empty, and the builder then makes no houses and
    // no hiding figures.
    if (m.Has("hiding")) {
        const ContentNode h = m["hiding"];
        for (const ContentNode& spot : h["spots"].Items()) d.spots.push_back(ContentValues::Vec3(spot));
        if (d.spots.size() > size_t(kMaxSpots)) h["spots"].Fail("at most 6 hiding places");
        d.hiddenMercenaries = h["mercenaries"].Int(0, kMaxHiding);
        d.hiddenVillagers = h["villagers"].Int(0, kMaxHiding);
        // The builder skips all hiding figures when there is no spot, so figures without a place
        // would be counted here but never built.
        if (d.spots.empty() && d.hiddenMercenaries + d.hiddenVillagers > 0) h["spots"].Fail("a hiding place");
        d.timeAppear = setup.PerMode(h["timeAppear"], 0.1f, 60.f);
        d.timeDisappear = setup.PerMode(h["timeDisappear"], 0.1f, 60.f);
    }
    // Rails and hiding places are added together: two rails with 0 mercenaries and 3 hidden ones
    // pass. With none at all there would be nobody to bring down for the win.
    int mercenaries = d.hiddenMercenaries;
    for (const RailData& r : d.rails) mercenaries += r.mercenaries;
    if (mercenaries < 1) m["rails"].Fail("at least one mercenary");
    d.breath = BlowgunStage::ReadBreath(setup);
    return d;
}

void Play(const std::string& path, float volume) {
    // An empty path in the file means silence.
    if (!path.empty()) SoundEffects::PlayEffect(path, volume);
}

/// A mercenary or a villager: a root its controller moves, holding the catch and exact shapes, with a first
/// child "Body" showing the figure and, once struck, its "Struck" picture.
TargetSprite* BuildFigure(const ContentNode& scene, const ContentNode& kind, bool mercenary, const std::string& name,
                          Transform* parent, const std::string& controller, float scale, Vector2 hitSize,
                          Vector2 catchSize, int order) {
    GameObject* root = GameObject::Create(name, parent);
    root->SetLayer(Layers::Target);
    root->SetTag("Flesh");
    // Both kinds share the base type, so the rest of the setup is the same; only a mercenary gets
    // the derived component.
    TargetSprite* figure = mercenary ? root->AddComponent<TargetMercenaire>() : root->AddComponent<TargetSprite>();
    figure->mainTransform = root->transform();
    figure->state = root->AddComponent<ButtonState>();
    auto* animator = root->AddComponent<Animator>();
    animator->SetController(controller);
    figure->animator = animator;
    figure->_hideColliderOnStart = true;  // out of reach until it shows

    // Made before the other children, because the body has to be the root's first child.
    GameObject* body = BlowgunStage::Scenery("Body", root->transform(), kind["picture"].String(), scale, order);
    // The struck picture hangs from the body and is drawn one order in front of it, so a figure
    // takes up two drawing orders.
    GameObject* struck = BlowgunStage::Scenery("Struck", body->transform(), kind["struck"].String(), scale, order + 1);
    struck->SetActive(false);
    // The catch box is handed over on its own as the helper, while the exact box feeds the
    // composite that becomes the figure's shape. Only the exact box is marked for the composite,
    // which keeps the larger area out of that shape.
    auto* catchArea = root->AddComponent<BoxCollider2D>();
    catchArea->SetSize(catchSize);
    auto* exact = root->AddComponent<BoxCollider2D>();
    exact->SetSize(hitSize);
    exact->SetUsedByComposite(true);
    figure->_helper = catchArea;
    figure->_colliderShape = root->AddComponent<CompositeCollider2D>();
    // Neither point is given a position here, so both start at the root's origin and move with it.
    figure->_autoTarget = GameObject::Create("AutoTarget", root->transform())->transform();
    figure->_impactTarget = GameObject::Create("ImpactTarget", root->transform())->transform();

    const ContentNode sounds = scene["sounds"];
    // The sound is picked once, while building, and copied into the listener, so a hit does not go
    // back to the level file.
    const std::string sound = sounds[mercenary ? "hit" : "villager"].String();
    const float volume = ContentValues::Float(sounds["volume"], 0.f, 1.f);
    figure->_onHit.AddWiredListener(Ref<Object>(figure), [sound, volume] { Play(sound, volume); });
    return figure;
}

/// A rail walker's way down the street, played by its animator's walk at the rail's speed.
void WalkTheStreet(TargetSprite& walker) {
    // Needs the animator that BuildFigure sets, so it has to be called on a finished figure.
    auto* path = walker.gameObject()->AddComponent<ScriptedPath>();
    path->animator = Ref<Animator>(walker.GetAnimator());
    path->speedParameter = "Speed";
}

}  // namespace

void CheckMercenaireData() {
    // The reader is run for its checks and its result is dropped.
    BlowgunStage::CheckSections(Level::MERCENAIRE, [](const MissionSetup& setup) { ReadMercenaire(setup); });
}

void BuildMercenaireScene(Scene& scene) {
    Scene::BuildScope scope;
    const MissionSetup setup = MissionSetup::Of(Level::MERCENAIRE);
    const ContentNode root = setup.root();
    const MercenaireData data = ReadMercenaire(setup);
    const ContentNode s = root["scene"];
    // Done before the first figure is built, since each one carries a ButtonState.
    ButtonState::RegisterAnimationEvents();
    AddLevelAudio(Level::MERCENAIRE);

    Camera* camera = BlowgunStage::FlatCamera(scene, s["camera"]);
    BlowgunStage::Backdrop(scene, s["background"]);
    GameObject* grounds[2] = {};
    const char* groundNames[2] = {"groundPhone", "groundTablet"};
    // Both grounds are built whatever the screen; MercenaireAdaptUI later leaves one active.
    for (int i = 0; i < 2; ++i) {
        const ContentNode g = s[groundNames[i]];
        grounds[i] = scene.CreateGameObject(i == 0 ? "GroundPhone" : "GroundTablet");
        grounds[i]->transform()->SetPosition(ContentValues::Vec3(g["position"]));
        BlowgunStage::Scenery("Picture", grounds[i]->transform(), g["picture"].String(),
                              ContentValues::Float(g["scale"], 0.01f, 100.f), kGroundOrder);
    }

    // The groups of targets come first: the level's manager gathers them when it wakes.
    std::vector<Ref<TargetSprite>> mercenaries;
    const ContentNode w = s["walker"];
    const float walkerScale = ContentValues::Float(w["scale"], 0.01f, 10.f);
    const Vector2 walkerHit = ContentValues::Vec2(w["hitSize"]), walkerCatch = ContentValues::Vec2(w["catchSize"]);
    for (size_t r = 0; r < data.rails.size(); ++r) {
        const RailData& rd = data.rails[r];
        GameObject* railObject = scene.CreateGameObject("Rail" + std::to_string(r + 1));
        railObject->transform()->SetPosition(rd.position);
        // A leftward street is the same walk seen from the other side.
        if (rd.leftward) railObject->transform()->SetLocalRotation(math::AngleAxis(180.f, Vector3(0, 1, 0)));
        auto* rail = railObject->AddComponent<RailManager>();
        rail->amountMercenaire = rd.mercenaries;
        rail->amountVillager = rd.villagers;
        rail->secondBetweenInvokeTarget = rd.interval;
        rail->speedTarget = rd.speedTarget;
        // Each rail takes two orders, one for bodies and one for struck pictures: the first rail
        // uses -50 and -49, the fourth -44 and -43. All stay in front of the ground at -60 and
        // behind the house covers at -10.
        const int order = kRailOrder + int(r) * 2;
        for (int i = 0; i < rd.mercenaries; ++i) {
            TargetSprite* t = BuildFigure(s, s["mercenary"], true, "Mercenary" + std::to_string(i + 1),
                                          railObject->transform(), w["controller"].String(), walkerScale, walkerHit,
                                          walkerCatch, order);
            WalkTheStreet(*t);
            // Walkers wait inactive in the rail's pool.
            t->gameObject()->SetActive(false);
            rail->poolMercenaire.emplace_back(t);
            // Kept in a second list as well, because the manager that needs these targets does not
            // exist yet.
            mercenaries.emplace_back(t);
        }
        for (int i = 0; i < rd.villagers; ++i) {
            TargetSprite* t = BuildFigure(s, s["villager"], false, "Villager" + std::to_string(i + 1),
                                          railObject->transform(), w["controller"].String(), walkerScale, walkerHit,
                                          walkerCatch, order);
            WalkTheStreet(*t);
            t->gameObject()->SetActive(false);
            // Villagers go into the pool alone and never into the list of targets to aim at.
            rail->poolVillager.emplace_back(t);
        }
    }
    if (!data.spots.empty()) {
        const ContentNode h = s["hiding"];
        GameObject* village = scene.CreateGameObject("Houses");
        auto* hiding = village->AddComponent<HideTargetManager>();
        hiding->timeAppear = data.timeAppear;
        hiding->timeDisappear = data.timeDisappear;
        const float scale = ContentValues::Float(h["scale"], 0.01f, 10.f);
        const Vector2 hit = ContentValues::Vec2(h["hitSize"]), catchSize = ContentValues::Vec2(h["catchSize"]);
        std::vector<Transform*> spots;
        for (size_t i = 0; i < data.spots.size(); ++i) {
            GameObject* spot = GameObject::Create("House" + std::to_string(i + 1), village->transform());
            spot->transform()->SetPosition(data.spots[i]);
            // The cover is drawn in front of the figures, which use the order behind the ground.
            BlowgunStage::Scenery("Cover", spot->transform(), h["cover"].String(),
                                  ContentValues::Float(h["coverScale"], 0.01f, 10.f), kCoverOrder);
            spots.push_back(spot->transform());
        }
        const int total = data.hiddenMercenaries + data.hiddenVillagers;
        for (int i = 0; i < total; ++i) {
            // One index runs over both kinds, mercenaries first: with 2 mercenaries and 3
            // villagers, 0 and 1 are mercenaries and 2 to 4 villagers.
            const bool mercenary = i < data.hiddenMercenaries;
            TargetSprite* t = BuildFigure(s, s[mercenary ? "mercenary" : "villager"], mercenary,
                                          (mercenary ? "HiddenMercenary" : "HiddenVillager") + std::to_string(i + 1),
                                          spots[size_t(i) % spots.size()], h["controller"].String(), scale, hit,
                                          catchSize, kHiddenOrder);
            (mercenary ? hiding->poolMercenaire : hiding->poolVillager).emplace_back(t);
            if (mercenary) mercenaries.emplace_back(t);
        }
        const std::string appear = s["sounds"]["appear"].String();
        const float volume = ContentValues::Float(s["sounds"]["volume"], 0.f, 1.f);
        // Only hiding figures get the appearing sound; the walkers on the rails are not wired to
        // it.
        for (const auto* pool : {&hiding->poolMercenaire, &hiding->poolVillager})
            for (const Ref<TargetSprite>& t : *pool)
                t->state->_onAppear.AddWiredListener(Ref<Object>(t.Get()), [appear, volume] { Play(appear, volume); });
    }

    GameObject* controller = GameObject::Create("MercenaireManager");
    auto* manager = controller->AddComponent<MercenaireManager>();
    controller->AddComponent<NavigationManager>();
    // The manager is given a practice mission only when the setup is an authored one.
    if (setup.authored) manager->practiceMission = setup.mission;
    manager->luckyCardBonusValue = data.luckyCardBonus;
    manager->railLoop.path = s["sounds"]["rail"].String();
    manager->railLoop.volume = ContentValues::Float(s["sounds"]["railVolume"], 0.f, 1.f);
    // The mercenaries are what the player aims at; the villagers are to be spared.
    for (const Ref<TargetSprite>& t : mercenaries) manager->targets.emplace_back(t.Get());
    // The launcher receives the manager with its list of targets already filled.
    BlowgunStage::DartLauncher(scene, setup, *manager);

    auto* adapt = controller->AddComponent<MercenaireAdaptUI>();
    const ContentNode a = s["adapt"];
    // The file's sizes replace the component's own defaults.
    adapt->orthographicSizeIphone = ContentValues::Float(a["orthographicSizeIphone"], 0.5f, 100.f);
    adapt->orthographicSizeIpad = ContentValues::Float(a["orthographicSizeIpad"], 0.5f, 100.f);
    adapt->camera = camera;
    adapt->groundIphone = grounds[0];
    adapt->groundIpad = grounds[1];

    // The power comes before the interface, because its button, the breath gauge and the swipe all
    // take it.
    InfiniteBlow* infinite = BlowgunStage::InfiniteBreath(scene, *manager, data.breath);
    manager->infiniteBlow = infinite;

    const MissionHud hud = MissionHud::Build(*manager, data.time, ContentValues::Float(s["remarkSeconds"], 0.f, 60.f),
                                             s["tutorial"].String(), {infinite, s["infiniteBlow"]["picture"].String()});
    manager->counterInterface = hud.counter;
    // The manager's Start hides this button together with the power when
    // CurrentPlayerFavoursWeapon is false.
    manager->powerButtons = {Ref<GameObject>(hud.powerButton)};
    JaugeManager* breath = BlowgunStage::BreathGauge(*manager, hud, *infinite);

    auto* swipe = scene.CreateGameObject("BlowgunSwipe")->AddComponent<MercenaireSwipeGesture>();
    // The swipe gets the gauge returned just above, so it is tuned only after the interface and
    // the gauge exist.
    BlowgunStage::Tune(*swipe, s["swipe"], data.breath, camera, breath);
    swipe->infiniteBlowgun = InterfaceRef<IPowerState>(infinite);

    auto* difficulty = controller->AddComponent<MercenaireDifficulty>();
    difficulty->gamePlayManager = manager;
    // The same manager is given twice, as the gameplay manager and as the receiver of the walkers'
    // speed, which it passes on to every pool.
    difficulty->mercenaireManager = InterfaceRef<ITargetSpeed>(manager);
    difficulty->_speedTargets = data.speedTargets;
    // Comes last, when the component already has its manager and its speeds. It is given the raw
    // rules and time sections, not the single values read for this mode.
    setup.ModeTables(*difficulty, setup.section["rules"], setup.section["time"]);
}

}  // namespace veka
