/*
 * Assembles a bow mission from its level file and the bow layout. BuildBowMission reads the rules
 * and the range, builds the interface, then the camera on its rig, then the bow that hangs from
 * the camera, and last the zoom and the volley; each stage uses objects of the one before, so the
 * order counts. The parts then work through events, whose listeners test their references before
 * use. Targets are not placed here: BuildArcheryTarget makes one under a given parent, and
 * MissWhenItGoesPast makes a moving one count when it gets away.
 */
#include "levels/shared/BowScene.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "common/KeyBindings.h"
#include "gestures/BowDraw.h"
#include "gestures/BowJoystickGesture.h"
#include "gestures/BowTutorial.h"
#include "kit/ButtonState.h"
#include "kit/Layout.h"
#include "kit/LayoutFile.h"
#include "kit/SceneKit.h"
#include "levels/shared/BowMission.h"
#include "levels/shared/MissionHud.h"
#include "levels/shared/MissionSetup.h"
#include "levels/shared/MissionWiring.h"
#include "mission/BowWeakness.h"
#include "mission/Chronometer.h"
#include "mission/Commentary.h"
#include "mission/CounterInterface.h"
#include "mission/DifficultyManager.h"
#include "mission/Ending.h"
#include "mission/GameplayManager.h"
#include "mission/InterfaceManager.h"
#include "mission/Tutorial.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/OnScreenJoystick.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "popups/PausePopup.h"
#include "popups/PopupTemplates.h"
#include "effects/SpriteAnimation.h"
#include "effects/SpriteSheet.h"
#include "powers/BowVolleyStaging.h"
#include "powers/ChainArrow.h"
#include "powers/PowerGauge.h"
#include "powers/ZoomBow.h"
#include "scenes/NavigationManager.h"
#include "targets/DieOnHit.h"
#include "targets/ImpactScore.h"
#include "targets/LookTarget.h"
#include "targets/TargetLife.h"
#include "throwing/ContentValues.h"
#include "throwing/ThrowingRange.h"
#include "throwing/ThrowingSetup.h"

namespace veka {

namespace {

constexpr const char* kLayoutFile = "ui/bow.json";
// The elements that the code below fetches by name, with the kind it expects. CheckBowLayout tests
// the same list at start-up, so a new fetch needs an entry here to be covered.
constexpr LayoutNeed kNeedsOwn[] = {
    {"GameInterface", ElementKind::box}, {"Clock", ElementKind::label}, {"Targets", ElementKind::label},
    {"Pause", ElementKind::button}, {"LuckyCard", ElementKind::button}, {"Cross", ElementKind::image},
    {"Joystick", ElementKind::image}, {"Knob", ElementKind::image}, {"Draw", ElementKind::panel},
    {"Reach", ElementKind::image},
    {"DrawGauge", ElementKind::gauge}, {"Zoom", ElementKind::button}, {"ZoomGauge", ElementKind::gauge},
    {"Chain", ElementKind::button}, {"ChainGauge", ElementKind::gauge},
    // The start tutorial's demonstration.
    {"Demonstration", ElementKind::box}, {"DemoButton", ElementKind::panel}, {"DemoCross", ElementKind::image},
    {"DemoHand", ElementKind::image}};
constexpr auto kNeeds = WithPlayPanel(kNeedsOwn);

// The archery face's rings, fractions of its diameter, from the rim in.
struct Ring {
    const char* name;
    // The layer is what tells the rings apart for scoring, so it is set on each ring's own object.
    int layer;
    float size;
    float ahead;
};
// A smaller ring stands further towards the shooter, so an arrow reaches it before the larger ones
// behind. The boxes are 0.1 deep, which puts their fronts at 0.05, 0.1 and 0.15 before the
// target's plane.
constexpr std::array<Ring, 3> kRings = {{{"Rim", Layers::MinorTarget, 0.95f, 0.f},
                                         {"Ring", Layers::Target, 0.62f, 0.05f},
                                         {"Centre", Layers::MajorTarget, 0.3f, 0.1f}}};
constexpr float kFacePixels = 3.84f;  // the face picture's width in world units, when it cannot be read

void Surface(Scene& scene, const std::string& name, const Vector3& position, const Vector3& size) {
    GameObject* go = scene.CreateGameObject(name);
    go->SetLayer(Layers::ProjectionPlane);
    go->transform()->SetPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    // A trigger can be found by the bow's aiming ray without being a wall to the arrows.
    box->SetTrigger(true);
}

void Backdrop(Scene& scene, const ContentNode& node) {
    GameObject* go = scene.CreateGameObject("Backdrop");
    go->transform()->SetPosition(ContentValues::Vec3(node["position"]));
    const float scale = node["scale"].Float();
    // Depth keeps its scale of 1, as the picture is flat.
    go->transform()->SetLocalScale(Vector3(scale, scale, 1.f));
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->SetSprite(node["picture"].String());
    sprite->sortingOrder = -100;
}

PowerGauge* WirePower(SpecialPower* power, Button* button, Image* fill, KeyCode key) {
    auto* gauge = button->gameObject()->AddComponent<PowerGauge>();
    gauge->power = power;
    gauge->fill = fill;
    gauge->button = button;
    gauge->key = key;
    return gauge;
}

// The running game's controller; during the build of the first scene it is not awake yet.
BowVolleyStaging* BuildVolleyStaging(Scene& scene, BowJoystickGesture& bow, Transform& bowRoot, GameObject& bowPicture,
                                     Camera& camera, const ContentNode& node) {
    auto* staging = scene.CreateGameObject("ChainArrowStaging")->AddComponent<BowVolleyStaging>();
    staging->bowGesture = &bow;
    staging->Bow = Ref<Transform>(&bowRoot);
    staging->camera = &camera;
    // The animator is on the picture while LookTarget turns the bow's root, so the bow's animation
    // and its aim work on different transforms.
    auto* animator = bowPicture.AddComponent<Animator>();
    animator->SetController(node["bowAnimator"].String());
    staging->BowAnimator = Ref<Animator>(animator);
    staging->maxScale = node["maxScale"].Float();
    const Vector3 start = ContentValues::Vec3(node["startOnViewPort"]);
    staging->startOnViewPort = {start.x, start.y};
    // A sheet that does not load leaves the trail list empty; the staging is built all the same.
    if (auto sheet = SpriteSheet::Load(node["trail"].String())) {
        for (int i = 0; i < node["trails"].Int(1, 16); ++i) {
            GameObject* go = GameObject::Create("Trail" + std::to_string(i + 1), staging->transform());
            go->AddComponent<SpriteRenderer>();
            // Every trail has its own animation, so several shots can show theirs at once. None of
            // them loops.
            auto* trail = go->AddComponent<SpriteAnimation>();
            trail->SetSheet(*sheet);
            trail->Loop = false;
            staging->TrailPowerAnimation.emplace_back(trail);
        }
    }
    // As with the trails, a missing sheet leaves the staging's own frames in place.
    if (auto sheet = SpriteSheet::Load(node["defaultImpact"].String())) staging->defaultImpactSpriteAnimation = sheet->frames;
    if (auto sheet = SpriteSheet::Load(node["lightningImpact"].String())) staging->lightningImpactSpriteAnimation = sheet->frames;
    return staging;
}

// The volley power, staged by the bow: charge on play, then one staged shot per target, release at the end.
ChainArrow* BuildChainArrow(Scene& scene, GameplayManager& gameplay, BowVolleyStaging& staging, const ContentNode& node,
                     BowMission& powers) {
    auto* chain = scene.CreateGameObject("ChainArrow")->AddComponent<ChainArrow>();
    chain->gameplayManager = Ref<GameplayManager>(&gameplay);
    chain->reloadTime = node["reloadTime"].Float();
    chain->secondBetweenThrow = node["secondBetweenThrow"].Float();
    chain->amountThrowKunai = node["shots"].Int(1, 32);
    chain->playingTime = 0.f;
    chain->reloadOnStop = true;
    Ref<BowVolleyStaging> stage(&staging);
    Ref<ChainArrow> power(chain);
    chain->onPlay.AddWiredListener(Ref<Object>(&staging), [stage, power] {
        if (!stage || !power) return;
        // The staging starts first, so it is ready for onShot even if BeginVolley() fires its
        // first arrow at once.
        stage->PlayAction();
        power->BeginVolley();
    });
    chain->onShot.AddWiredListener(Ref<Object>(&staging), [stage](Transform* target) {
        if (stage) stage->Shoot(target);
    });
    chain->onVolleyEnd.AddWiredListener(Ref<Object>(&staging), [stage] {
        if (stage) stage->EndVolley();
    });
    chain->onReload.AddWiredListener(Ref<Object>(&staging), [stage](float) {
        if (stage) stage->Reload();
    });
    // BowMission fills, reloads and trims the volley through this interface. As long as it is
    // empty, InitPowers stops after the zoom.
    powers.chainArrow = InterfaceRef<IVolleyTargets>(chain);
    return chain;
}

struct Demonstration {
    // A point of the view, from 0 to 1 on each axis.
    Vector2 viewport;
    // Distance from the camera, in world units.
    float distance;
    // Share of the view's height that the target fills: 0.5 is half of it.
    float height;
};

Demonstration ReadDemonstration(const ContentNode& node) {
    const Vector2 at = ContentValues::Vec2(node["viewport"]);
    // {0.5, 0.5} is the middle of the view. {1.2, 0.5} would put the target beyond the edge, where
    // the player could not see the cross reach it.
    if (at.x < 0.f || at.x > 1.f || at.y < 0.f || at.y > 1.f) node["viewport"].Fail("a point of the view, 0 to 1 on each axis");
    return {at, ContentValues::Float(node["distance"], 0.5f, 500.f), ContentValues::Float(node["height"], 0.01f, 1.f)};
}

/// The start tutorial's demonstration: on a target shown beside the tutorial's sheet, the cross glides from
/// the screen's centre onto it, then the hand presses the draw button; again when the pointer moves.
BowTutorial* WireDemonstration(Scene& scene, const Layout& room, Tutorial& tutorial, Camera& camera) {
    const ContentNode node = room.Settings()["demonstration"];
    const Demonstration values = ReadDemonstration(node);
    BowTutorial::RegisterAnimationEvents();
    GameObject* target = scene.CreateGameObject("DemonstrationTarget");
    const Vector2 at = values.viewport;
    const float distance = values.distance;
    // Needs the camera's place and field of view to be set already. Both are used once, here, so
    // the target does not follow the camera if it moves later.
    target->transform()->SetPosition(camera.ViewportToWorldPoint({at.x, at.y, distance}));
    target->transform()->SetRotation(camera.transform()->rotation());
    auto* face = target->AddComponent<SpriteRenderer>();
    face->SetSprite(node["picture"].String());
    // As tall as its share of the view at that distance.
    const float height = 2.f * distance * std::tan(glm::radians(camera.fieldOfView) / 2.f) * values.height;
    // With a field of view of 60 degrees, a distance of 10 and a share of 0.5, the height is 2 *
    // 10 * 0.577 * 0.5 = 5.77, and a picture 3.84 wide is scaled by about 1.5. The picture is
    // taken as square, since its width stands for its height.
    const float width = face->size().x > 0.f ? face->size().x : kFacePixels;
    target->transform()->SetLocalScale(Vector3(height / width, height / width, 1.f));
    target->SetActive(false);
    // The target belongs to the scene and not to the tutorial's sheet, so it has to be shown and
    // hidden along with it by events.
    ShowWith(tutorial.onPlay, &tutorial, target, true);
    ShowWith(tutorial.onHide, &tutorial, target, false);

    GameObject* demo = room.Object("Demonstration");
    demo->AddComponent<CanvasGroup>();
    auto* animator = demo->AddComponent<Animator>();
    animator->SetController(node["animator"].String());
    // Unscaled time keeps the demonstration moving while the game's own time is stopped.
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    auto* cursor = demo->AddComponent<BowTutorial>();
    cursor->tutorialGameplay = Ref<Animator>(animator);
    cursor->targetTransform = Ref<Transform>(target->transform());
    cursor->handTransform = Ref<RectTransform>(room.Rect("DemoHand"));
    cursor->cursorTransform = Ref<RectTransform>(room.Rect("DemoCross"));
    cursor->buttonTransform = Ref<RectTransform>(room.Rect("DemoButton"));
    cursor->camera = Ref<Camera>(&camera);
    // The cursor's present value is the fallback, so a file without "steps" or "plays" keeps the
    // defaults of BowTutorial.
    cursor->stepsPerSecond = ContentValues::Float(node, "steps", cursor->stepsPerSecond, 1.f, 120.f);
    // Read as a number with a fraction and cut to a whole one: 2.9 gives 2 plays.
    cursor->plays = int(ContentValues::Float(node, "plays", float(cursor->plays), 1.f, 100.f));
    tutorial.tutorialGamePlay = Ref<Animator>(animator);
    return cursor;
}

}  // namespace

TargetLife* BuildArcheryTarget(Transform* parent, const std::string& name, const Vector3& position, float diameter,
                               const std::string& picture) {
    GameObject* root = GameObject::Create(name, parent);
    root->transform()->SetLocalPosition(position);
    auto* target = root->AddComponent<TargetLife>();
    target->target = root->transform();
    // One point of health, together with DieOnHit on the root, makes a single hit enough.
    target->maxHealth = 1.f;
    GameObject* body = GameObject::Create("Body", root->transform());
    for (const Ring& ring : kRings) {
        GameObject* go = GameObject::Create(ring.name, body->transform());
        go->SetLayer(ring.layer);
        go->SetTag("Wood");
        // Negative z is the shooter's side, so `ahead` is subtracted.
        go->transform()->SetLocalPosition({0.f, 0.f, -ring.ahead});
        auto* box = go->AddComponent<BoxCollider>();
        // For a diameter of 2 the boxes are 1.9, 1.24 and 0.6 wide. They are square, so their
        // corners reach a little outside the round rings in the picture.
        box->SetSize({diameter * ring.size, diameter * ring.size, 0.1f});
        auto* score = go->AddComponent<ImpactScore>();
        score->target = target;
        score->closestCollider = Ref<Component>(box);
        target->triggers.emplace_back(box);
    }
    root->AddComponent<DieOnHit>();
    GameObject* face = GameObject::Create("Face", body->transform());
    // In front of the foremost box, whose front is at -0.15, so the picture lies before all three
    // rings.
    face->transform()->SetLocalPosition({0.f, 0.f, -0.2f});
    auto* faceSprite = face->AddComponent<SpriteRenderer>();
    faceSprite->SetSprite(picture);
    // The fallback also keeps the division below from a zero width. With it, a diameter of 1.92
    // gives a scale of 0.5.
    const float width = faceSprite->size().x > 0.f ? faceSprite->size().x : kFacePixels;
    face->transform()->SetLocalScale(Vector3(diameter / width, diameter / width, 1.f));
    // One point serves both kinds of aim, so InitPowers lists this target once in the volley and
    // RemoveFromVolley can take it out by the same point. It hangs from the root and stays active
    // while the body is hidden.
    GameObject* aim = GameObject::Create("AutoTarget", root->transform());
    target->autoTarget = aim->transform();
    target->lightningTarget = aim->transform();
    // Death and return switch the body, which holds the rings and the picture. The root stays
    // active, so a dead target cannot be hit but can appear again.
    Ref<GameObject> shown(body);
    target->OnDead.AddWiredListener(Ref<Object>(target), [shown] {
        if (shown) shown->SetActive(false);
    });
    target->OnAppear.AddWiredListener(Ref<Object>(target), [shown] {
        if (shown) shown->SetActive(true);
    });
    return target;
}

BowRig BuildBowMission(Scene& scene, GameplayManager& gameplay, DifficultyManager& difficulty, BowMission& powers,
                       const MissionSetup& setup) {
    const ContentNode root = setup.root();
    const ContentNode& variant = setup.section;
    BowRig rig;
    // Values first, so that a damaged file builds nothing.
    const ContentNode rules = setup.Own("rules");
    // Has to come before the frame is built, which takes its clock time from chronometerTimes at
    // the mode's index.
    setup.ModeTables(difficulty, rules, rules["time"]);
    const ContentNode bowNode = root["bow"];
    // Read once and used twice: its camera values pose the rig below, the rest builds the scenery.
    const ThrowingRange::Config scenery = ThrowingRange::Read(root["throwing"]["range"]);

    gameplay.gameObject()->AddComponent<NavigationManager>();
    gameplay.practiceMission = setup.mission;
    // The mission's own tutorial text wins; the file's is the fallback.
    gameplay._textTutorial = variant.String("tutorial", root["tutorial"].String());
    gameplay.luckyCardBonusValue = setup.PerMode(rules["luckyCardBonus"], 0, 1000);
    difficulty.gamePlayManager = Ref<GameplayManager>(&gameplay);

    HudLayout layout{kLayoutFile, "Bow", kNeeds};
    if (variant.Has("luckyCard")) {
        // Read as three numbers, of which the third is not used. Without this entry the card stays
        // where the layout puts it.
        const Vector3 at = ContentValues::Vec3(variant["luckyCard"]);
        layout.luckyCardAt = Vector2(at.x, at.y);
    }
    const MissionFrame frame = MissionFrame::Build(gameplay, layout, difficulty.chronometerTimes[size_t(setup.mode)],
                                                   root["remarkSeconds"].Float());
    const Layout& room = *frame.ui;
    auto* counter = room.Object("Targets")->AddComponent<CounterInterface>();
    counter->valueText = Ref<Text>(room.Label("Targets"));
    rig.counter = counter;

    // The world: camera on a rig (the zoom moves the camera along it), scenery, backdrop, surfaces.
    ThrowingSetup::BuildLauncher(scene, root["throwing"], &gameplay);
    GameObject* cameraRig = scene.CreateGameObject("CameraRig");
    cameraRig->transform()->SetPosition(scenery.cameraPosition);
    cameraRig->transform()->SetLocalEulerAngles(scenery.cameraRotation);
    ThrowingRange::Config rangeNoCamera = scenery;
    // The camera is made here on the rig, so the range is built from a copy that asks for none;
    // otherwise the scene would have two.
    rangeNoCamera.hasCamera = false;
    ThrowingRange::Build(scene, rangeNoCamera);
    // The rig carries the place and rotation of the view and the camera starts at its origin, so
    // the zoom's animation can move the camera locally whatever the level's viewpoint.
    GameObject* cameraObject = GameObject::Create("MainCamera", cameraRig->transform());
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = scenery.fieldOfView;
    camera->minAspect = scenery.minAspect;
    camera->backgroundColor = scenery.background;
    rig.camera = camera;
    auto* zoomAnimator = cameraObject->AddComponent<Animator>();
    zoomAnimator->SetController(bowNode["cameraAnimator"].String());
    Backdrop(scene, root["backdrop"]);
    const float planeZ = root["aimDistance"].Float();
    // `planeZ` is a world position, not a distance from the camera: with the camera at z = -10 and
    // "aimDistance" 30, the surface is 40 away. Its great size keeps it under the cross at the
    // edges of the view as well.
    Surface(scene, "AimSurface", {0.f, 0.f, planeZ}, {400.f, 400.f, 0.5f});
    GameObject* world = scene.CreateGameObject("World");
    rig.world = world->transform();

    // The bow: its picture low in the view, the nocked arrow on it, the cross, joystick and draw button.
    GameObject* bowObject = GameObject::Create("Bow", cameraObject->transform());
    bowObject->transform()->SetLocalPosition(ContentValues::Vec3(bowNode["position"]));
    GameObject* bowPicture = GameObject::Create("BowPicture", bowObject->transform());
    bowPicture->transform()->SetLocalScale(Vector3(bowNode["scale"].Float()));
    // Leant along the bow's aim, so that turning towards the cross reads on the flat picture.
    if (bowNode.Has("pictureRotation")) bowPicture->transform()->SetLocalEulerAngles(ContentValues::Vec3(bowNode["pictureRotation"]));
    bowPicture->AddComponent<SpriteRenderer>()->SetSprite("Pictures/Weapons/bow");
    // Hangs from the bow's root rather than from the picture, so the picture's scale and lean do
    // not shift the arrow's start.
    GameObject* arrowStart = GameObject::Create("ArrowStart", bowObject->transform());
    auto* bow = scene.CreateGameObject("BowGesture")->AddComponent<BowJoystickGesture>();
    bow->projectionCamera = camera;
    bow->Target = Ref<RectTransform>(room.Rect("Cross"));
    // The bow faces the point under the cross, wherever the joystick, a lock or the keys put it.
    auto* look = bowObject->AddComponent<LookTarget>();
    look->target = Ref<RectTransform>(room.Rect("Cross"));
    // The mask picks the layer that Surface() gives to the aim surface. If the two differed, the
    // bow would find no point to face.
    look->projectionPlane = 1 << Layers::ProjectionPlane;
    bow->Filled = Ref<Image>(room.Gauge("DrawGauge"));
    bow->ArrowStart = Ref<Transform>(arrowStart->transform());
    bow->Speed = bowNode["speed"].Float();
    bow->nearPower = bowNode["nearPower"].Float();
    bow->maxOverPower = bowNode["maxOverPower"].Float();
    bow->minimumPower = bowNode["minimumPower"].Float();
    bow->timeBetweenThrow = bowNode["timeBetweenThrow"].Float();
    bow->minimumDistance = bowNode["minimumDistance"].Float();
    auto* stick = room.Object("Joystick")->AddComponent<OnScreenJoystick>();
    stick->knob = Ref<RectTransform>(room.Rect("Knob"));
    bow->JoystickScript = Ref<OnScreenJoystick>(stick);
    auto* draw = room.Object("Draw")->AddComponent<BowDraw>();
    draw->bow = bow;
    // The same gauge image as the gesture's, so both show the draw in one place.
    draw->Filled = Ref<Image>(room.Gauge("DrawGauge"));
    draw->reach = Ref<RectTransform>(room.Rect("Reach"));
    draw->drawPixels = bowNode["drawPixels"].Float();
    // The binding is looked up once, while the scene is built.
    draw->key = KeyBindings::Key(KeyBindings::Action::BowDraw);
    rig.bow = bow;
    // Done this late because it needs the finished camera and the start tutorial. A mission
    // without that tutorial gets no demonstration.
    if (Tutorial* tutorial = gameplay._startTutorial.Get()) WireDemonstration(scene, room, *tutorial, *camera);
    // A character weak with the bow draws weaker.
    gameplay.weakness = Ref<AbstractWeakness>(gameplay.gameObject()->AddComponent<BowWeakness>());

    auto* zoom = scene.CreateGameObject("ZoomBow")->AddComponent<ZoomBow>();
    zoom->gameplayManager = Ref<GameplayManager>(&gameplay);
    zoom->animationCameraZoom = Ref<Animator>(zoomAnimator);
    zoom->key = KeyBindings::Key(KeyBindings::Action::Zoom);
    zoom->reloadTime = bowNode["zoomReloadTime"].Float();
    zoom->playingTime = bowNode["zoomPlayingTime"].Float();
    zoom->reloadOnStop = true;
    zoom->playingDecrementalDisplay = true;
    Button* zoomButton = room.Button("Zoom");
    // The zoom received its key directly above, so its gauge is given none.
    WirePower(zoom, zoomButton, room.Gauge("ZoomGauge"), KeyCode::None);
    Ref<ZoomBow> zoomRef(zoom);
    // The button toggles the zoom: in when ready, out while zoomed.
    zoomButton->onClick.AddWiredListener(Ref<Object>(zoom), [zoomRef] {
        // This listener can only end a zoom; a click while none is playing does nothing here.
        if (zoomRef && zoomRef->isPositive && zoomRef->isPlaying) zoomRef->Stop();
    });
    powers.zoomBow = zoomRef;
    // The gauge is listed beside the button because it is a separate element, and OfferPowers
    // would otherwise leave it on the screen.
    powers.zoomControls = {Ref<GameObject>(zoomButton->gameObject()), Ref<GameObject>(room.Object("ZoomGauge"))};
    rig.zoom = zoom;
    // The staging comes before the volley power, whose events are wired to it.
    rig.staging = BuildVolleyStaging(scene, *bow, *bowObject->transform(), *bowPicture, *camera, bowNode["volley"]);
    powers.chainStaging = Ref<Component>(rig.staging);
    ChainArrow* chain = BuildChainArrow(scene, gameplay, *rig.staging, bowNode["volley"], powers);
    rig.chainButton = room.Object("Chain");
    WirePower(chain, room.Button("Chain"), room.Gauge("ChainGauge"), KeyCode::None);
    powers.chainControls = {Ref<GameObject>(rig.chainButton), Ref<GameObject>(room.Object("ChainGauge"))};
    return rig;
}

void MissWhenItGoesPast(TargetLife& target, GameplayManager& gameplay) {
    // An existing relay is reused, so the listeners already on it stay and this one is added. Call
    // this once for a target: a second call would add a second listener and count the same escape
    // twice.
    ButtonState* relay = target.state.Get();
    if (!relay) {
        relay = target.gameObject()->AddComponent<ButtonState>();
        target.state = Ref<ButtonState>(relay);
    }
    Ref<TargetLife> self(&target);
    Ref<GameplayManager> mission(&gameplay);
    relay->_endAppear.AddWiredListener(Ref<Object>(&target), [self, mission] {
        // A target that was hit is no miss, and neither is one that passes before the start or
        // during the ending.
        if (self && mission && !self->IsDead() && mission->gameStarted() && !mission->isEnding)
            mission->Missed(self->transform()->position());
    });
}

void CheckBowLayout() {
    Layout::Check(kLayoutFile, "Bow", kNeeds);
    // The values are dropped; reading them tests their ranges, which the check of names and kinds
    // above does not cover.
    ReadDemonstration(LayoutFile::Load(kLayoutFile)->root()["Bow"]["demonstration"]);
    // The result sheet is a separate section of the same file, with its own list of needs.
    Layout::Check(kLayoutFile, "ResultSheet", kResultSheetNeeds);
}

}  // namespace veka
