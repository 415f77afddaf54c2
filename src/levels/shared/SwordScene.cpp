/*
 * Builds a sword mission's shared scene from its level file, and separately the targets the blades
 * cut. BuildSwordScene goes from camera to background, HUD, blades, weakness and powers, and that
 * order matters: the background and blades are placed from the camera, the double sword needs the
 * slide gesture, and the power buttons need the HUD layout. BuildCutTarget makes one target with
 * its two halves and optional splash, then wires a listener that reports each hit to the same
 * manager the blades and powers hold. Numbers from the content pass through readers that take a
 * permitted range, so limits are set where a value is read.
 */
#include "levels/shared/SwordScene.h"

#include <algorithm>
#include <cstdio>

#include "common/KeyBindings.h"
#include "effects/SpriteAnimation.h"
#include "effects/SpriteSheet.h"
#include "gestures/SlideSwipe3DGesture.h"
#include "kit/SceneKit.h"
#include "levels/shared/MissionHud.h"
#include "levels/shared/MissionWiring.h"
#include "levels/shared/SuperSlash.h"
#include "mission/Chronometer.h"
#include "mission/Commentary.h"
#include "mission/Ending.h"
#include "mission/GameplayManager.h"
#include "mission/InterfaceManager.h"
#include "mission/RyokoWeakness.h"
#include "mission/Ryoko3DWeakness.h"
#include "mission/Tutorial.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "popups/PausePopup.h"
#include "popups/PopupTemplates.h"
#include "powers/Blade.h"
#include "powers/DoubleSword.h"
#include "powers/PowerGauge.h"
#include "scenes/NavigationManager.h"
#include "services/SceneAudio.h"
#include "services/SoundEffects.h"
#include "targets/HitBehaviours.h"
#include "targets/TargetCutting.h"
#include "throwing/ContentValues.h"

namespace veka {

namespace {

// The names must match both the layout and the lookups below. Each power button needs a partner
// image named with "Charge" at the end, because WirePowerButton forms that name from the button's.
constexpr LayoutNeed kHudNeedsOwn[] = {
    {"GameInterface", ElementKind::box}, {"Clock", ElementKind::label}, {"Counter", ElementKind::label},
    {"Hearts", ElementKind::box}, {"Pause", ElementKind::button}, {"DoubleSword", ElementKind::button},
    {"DoubleSwordCharge", ElementKind::image}, {"ChainSword", ElementKind::button},
    {"ChainSwordCharge", ElementKind::image}, {"Arrow", ElementKind::image},
    {"SuperSlash", ElementKind::panel}, {"SuperSlashPicture", ElementKind::image}};
// One table serves both CheckSwordLayout and MissionFrame::Build, so the check without building
// asks for the same HUD elements as the real build.
constexpr auto kHudNeeds = WithPlayPanel(kHudNeedsOwn);

// Only `minAspect` has a fallback here, 0; the other values are read without one. The camera must
// exist before the background and blades, which read its position and size.
Camera* BuildCamera(const ContentNode& c) {
    GameObject* go = GameObject::Create("Camera");
    go->transform()->SetPosition(ContentValues::Vec3(c["position"]));
    auto* camera = go->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = ContentValues::Float(c["orthographicSize"], 1.f, 100.f);
    camera->minAspect = ContentValues::Float(c, "minAspect", 0.f, 0.f, 10.f);
    camera->isMainCamera = true;
    camera->backgroundColor = ContentValues::ColorOf(c["background"]);
    return camera;
}

// The picture covers the whole view, whatever the window's shape.
void BuildBackground(const ContentNode& b, Camera& camera) {
    GameObject* go = GameObject::Create("Background");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->SetSprite(b["picture"].String());
    sprite->sortingOrder = -100;
    const Vector3 at = camera.transform()->position();
    // Sharing the camera's x and y centres the picture in the view, and the depth of at least 1
    // puts it in front of the camera along z.
    go->transform()->SetPosition({at.x, at.y, at.z + ContentValues::Float(b["depth"], 1.f, 1000.f)});
    const Vector2 size = sprite->size();
    // The orthographic size is half the view's height, hence the doubling. The width is then taken
    // for a 16:9 view: a size of 5 gives a view 10 high and about 17.8 wide.
    const float viewH = 2.f * camera.orthographicSize;
    const float viewW = viewH * 16.f / 9.f;
    // A picture without a size would cause a division by zero, so it keeps its scale of 1.
    if (size.x > 0.f && size.y > 0.f) {
        // The larger ratio fills both sides and lets the other side overflow; 2% more keeps the
        // edges out of view. For a 10 by 10 picture and a view of 17.8 by 10, the ratios are 1.78
        // and 1, so the scale is about 1.81.
        const float k = std::max(viewW / size.x, viewH / size.y) * 1.02f;
        go->transform()->SetLocalScale({k, k, 1.f});
    }
}

// `index` counts from 0 but the object names from 1, so the first is "Blade1". The same `depth`
// sets the starting position and `bladeDepth`; reading it once keeps the two equal.
Blade* BuildBlade(int index, const ContentNode& s, Camera& camera, GameplayManager& manager, Commentary* remarks) {
    GameObject* go = GameObject::Create("Blade" + std::to_string(index + 1));
    const float depth = ContentValues::Float(s["depth"], 0.5f, 100.f);
    go->transform()->SetPosition(camera.transform()->position() + Vector3(0.f, 0.f, depth));
    // A kinematic body carries the edge, so that the blade's moves reach the triggers it crosses.
    go->AddComponent<Rigidbody2D>()->SetIsKinematic(true);
    // As a trigger the edge reports overlaps without pushing targets away. The blade object is not
    // scaled, so the radius is in world units.
    auto* edge = go->AddComponent<CircleCollider2D>();
    edge->SetRadius(ContentValues::Float(s["radius"], 0.01f, 5.f));
    edge->SetTrigger(true);
    // The trail is a child, so it follows the blade while remaining an object of its own, which
    // the blade holds as `currentBladeTrail` beside the renderer.
    GameObject* trailObject = GameObject::Create("Trail", go->transform());
    auto* trail = trailObject->AddComponent<TrailRenderer>();
    const ContentNode t = s["trail"];
    trail->time = ContentValues::Float(t["time"], 0.01f, 5.f);
    trail->startWidth = ContentValues::Float(t["startWidth"], 0.f, 5.f);
    trail->endWidth = ContentValues::Float(t["endWidth"], 0.f, 5.f);
    trail->minVertexDistance = ContentValues::Float(t["minVertexDistance"], 0.001f, 1.f);
    trail->SetColors(ContentValues::ColorOf(t["startColor"]), ContentValues::ColorOf(t["endColor"]));
    // Above a cut target's default layers: 10 for the picture, 11 for the halves and 12 for the
    // splash. An item whose "order" is 50 or more would be drawn over the trail.
    trail->sortingOrder = 50;
    auto* blade = go->AddComponent<Blade>();
    blade->circleCollider = edge;
    blade->tr = trail;
    blade->currentBladeTrail = trailObject;
    blade->camera_ortho = &camera;
    blade->bladeDepth = depth;
    blade->gamePlayManager = &manager;
    blade->_commentarySlashCombo = remarks;
    blade->minCuttingVelocity = ContentValues::Float(s["minCuttingVelocity"], 0.f, 10.f);
    blade->_numberHitToSlashCombo = s["comboCuts"].Int(1, 1000);
    blade->_timeWinOnSlashCombo = ContentValues::Float(s["comboSeconds"], 0.f, 60.f);
    return blade;
}

// A power's button: its charge shows on the button's ring; the key plays it too.
void WirePowerButton(const Layout& ui, const std::string& name, SpecialPower* power, KeyCode key) {
    // For "DoubleSword" this finds the button "DoubleSword" and the image "DoubleSwordCharge";
    // both are listed in kHudNeedsOwn.
    Button* button = ui.Button(name);
    Image* charge = ui.Picture(name + "Charge");
    charge->type = Image::Type::Filled;
    charge->fillMethod = Image::FillMethod::Radial360;
    // The ring lies on the button, so it is left out of ray casts and clicks go to the button.
    charge->raycastTarget = false;
    // The gauge sits on the button's own object, so deactivating that object in BuildSwordScene
    // deactivates the gauge with it.
    auto* gauge = button->gameObject()->AddComponent<PowerGauge>();
    gauge->power = power;
    gauge->fill = charge;
    gauge->button = button;
    gauge->key = key;
}

// P must be a component with the five fields set here. The object takes the power's name, and both
// times are limited to 600 seconds.
template <class P>
P* BuildPower(const std::string& name, const ContentNode& p, GameplayManager& manager) {
    auto* power = GameObject::Create(name)->AddComponent<P>();
    power->gameplayManager = &manager;
    power->reloadTime = ContentValues::Float(p["reloadTime"], 0.f, 600.f);
    power->playingTime = ContentValues::Float(p["playingTime"], 0.f, 600.f);
    power->reloadOnStop = true;
    power->playingDecrementalDisplay = true;
    return power;
}

}  // namespace

void CheckSwordLayout() {
    Layout::Check(SwordScene::kLayoutFile, "Hud", kHudNeeds);
    Layout::Check(SwordScene::kLayoutFile, "ResultSheet", kResultSheetNeeds);
}

namespace {

// The half pictures of one direction, in order across the target: `pairs` pairs from `first` on.
std::vector<SpriteCutting> Pairs(const SpriteSheet& sheet, int first, int pairs) {
    // With `first` 6 and `pairs` 3 the result is frames (6,7), (8,9) and (10,11). Nothing is
    // checked here: the caller must make sure that `first` + 2 * `pairs` does not exceed the
    // number of frames.
    std::vector<SpriteCutting> out;
    for (int i = 0; i < pairs; ++i)
        out.push_back({sheet.frames[size_t(first + 2 * i)], sheet.frames[size_t(first + 2 * i + 1)]});
    return out;
}

// Returns the renderer and hands the body back through `body`, since the target needs both.
// `scale` is local and multiplies with the parent's scale.
SpriteRenderer* BuildHalf(const char* name, Transform* parent, int order, float gravity, float scale,
                          Rigidbody2D*& body) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalScale({scale, scale, 1.f});
    body = go->AddComponent<Rigidbody2D>();
    body->SetGravityScale(gravity);
    auto* look = go->AddComponent<SpriteRenderer>();
    look->sortingOrder = order;
    // While inactive a half is neither drawn nor moved by gravity, so it stays in place on the
    // target until it is activated.
    go->SetActive(false);
    return look;
}

}  // namespace

TargetCutting* BuildCutTarget(const std::string& name, const ContentNode& item, const ContentNode& cut,
                              Transform* parent, GameplayManager& manager) {
    GameObject* go = GameObject::Create(name, parent);
    const int order = item.Int("order", 10);
    const float size = ContentValues::Float(item["size"], 0.05f, 20.f);
    auto* picture = go->AddComponent<SpriteRenderer>();
    picture->SetSprite(item["picture"].String());
    picture->sortingOrder = order;
    const Vector2 drawn = picture->size();
    // Scales the longer side to `size` and keeps the proportions: a picture of 2 by 4 with size 1
    // gets 0.25 and appears 0.5 by 1. A picture without height keeps scale 1.
    const float k = drawn.y > 0.f ? size / std::max(drawn.x, drawn.y) : 1.f;
    go->transform()->SetLocalScale({k, k, 1.f});
    // No body: the 2D world follows the collider's transform, and the blade's trigger finds it by overlap.
    auto* shape = go->AddComponent<CircleCollider2D>();
    // The radius is in local units, because the object's scale applies to it as well. For the 2 by
    // 4 picture at scale 0.25, the default catch gives 0.5 * 4 * 0.9 = 1.8, which is 0.45 in the
    // world.
    shape->SetRadius(0.5f * std::max(drawn.x, drawn.y) * ContentValues::Float(item, "catch", 0.9f, 0.1f, 3.f));
    shape->SetTrigger(true);
    auto* target = go->AddComponent<TargetCutting>();
    target->mainSprite = picture;
    target->_collider2D = shape;
    target->triggers.emplace_back(shape);
    target->mainForceImpulse = ContentValues::Float(cut["mainForceImpulse"], 0.f, 100.f);
    target->cutForceImpulse = ContentValues::Float(cut["cutForceImpulse"], 0.f, 100.f);
    target->cutTorqueImpulse = ContentValues::Float(cut["cutTorqueImpulse"], 0.f, 100.f);

    // The halves: a sheet of pairs per direction (horizontal, vertical, left and right diagonals), each pair
    // drawn over the whole picture's frame so that both halves sit on it exactly.
    const float gravity = ContentValues::Float(cut["halvesGravity"], 0.f, 10.f);
    const auto sheet = SpriteSheet::Load(item["halves"].String());
    // Four directions of two halves make 8 frames for each pair. The division drops a remainder,
    // which the next test catches: 26 frames give 3 pairs, but 8 * 3 is 24. A sheet that did not
    // load gives 0 pairs and fails too, and the lines below rely on Fail not returning.
    const int pairs = sheet ? int(sheet->frames.size()) / 8 : 0;
    if (pairs == 0 || int(sheet->frames.size()) != 8 * pairs)
        item["halves"].Fail("a sheet of half pictures, the same number of pairs for each of the four directions");
    const Vector2 frame = sheet->frames.front()->size();
    // Matches the halves' frame to the whole picture's unscaled width; the target's own scale then
    // applies through the parent. A picture 2 wide and frames 4 wide give 0.5. Only widths are
    // compared, so frames need the picture's proportions for the heights to match.
    const float halfScale = frame.x > 0.f ? drawn.x / frame.x : 1.f;
    Rigidbody2D* first = nullptr;
    Rigidbody2D* second = nullptr;
    target->firstCutSpriteRenderers = BuildHalf("FirstHalf", go->transform(), order + 1, gravity, halfScale, first);
    target->secondCutSpriteRenderers = BuildHalf("SecondHalf", go->transform(), order + 1, gravity, halfScale, second);
    target->firstCutRigibody = first;
    target->secondCutRigibody = second;
    // Each direction takes 2 * `pairs` frames, so the sheet's order is fixed. With 3 pairs,
    // horizontal is 0 to 5, vertical 6 to 11, left diagonal 12 to 17 and right diagonal 18 to 23.
    target->_horizontalSpritesCutting = Pairs(*sheet, 0, pairs);
    target->_verticalSpritesCutting = Pairs(*sheet, 2 * pairs, pairs);
    target->_leftDiagonalSpritesCutting = Pairs(*sheet, 4 * pairs, pairs);
    target->_rightDiagonalSpritesCutting = Pairs(*sheet, 6 * pairs, pairs);
    // Its table built now, so that starting up in play copies into room already made.
    target->Init();
    HitBehaviours::Attach(*go, cut["onHit"]);

    SpriteAnimation* flipbook = nullptr;
    if (item.Has("splash")) {
        GameObject* splash = GameObject::Create("Splash");
        // A sibling of the target, not a child, so the target's scale and later movement do not
        // affect it and hiding the target does not hide it.
        splash->transform()->SetParent(go->transform()->parent(), false);
        auto* look = splash->AddComponent<SpriteRenderer>();
        look->sortingOrder = order + 2;
        const float splashSize = ContentValues::Float(item["splashSize"], 0.05f, 20.f);
        flipbook = splash->AddComponent<SpriteAnimation>();
        if (auto frames = SpriteSheet::Load(item["splash"].String())) {
            flipbook->SetSheet(*frames);
            if (!frames->frames.empty()) {
                const Vector2 f = frames->frames.front()->size();
                // Sized by height alone, from the first frame, and used for the whole animation: a
                // frame 2 high with a splash size of 1 gives 0.5.
                const float s = f.y > 0.f ? splashSize / f.y : 1.f;
                splash->transform()->SetLocalScale({s, s, 1.f});
            }
        }
        flipbook->Loop = false;
        flipbook->HideOnStop = true;
        flipbook->spriteRenderer = look;
        splash->SetActive(false);  // shown while it plays
    }
    // A cut: its splash and sound where it is, and a good hit for the mission.
    Ref<TargetCutting> self(target);
    // Stays empty when the item has no splash. The listener holds Refs instead of raw pointers so
    // that it can test each one before using it.
    Ref<SpriteAnimation> splash(flipbook);
    Ref<GameplayManager> mission(&manager);
    const std::string sound = item.String("sound", "");
    const float volume = ContentValues::Float(cut, "soundVolume", 0.8f, 0.f, 1.f);
    target->onHit.AddWiredListener(Ref<Object>(target), [self, splash, mission, sound, volume] {
        if (!self) return;
        // Read at the moment of the hit, so a moving target gets its splash and its report where
        // it was cut, not where it was built.
        const Vector3 at = self->transform()->position();
        if (splash) splash->PlayAtPosition(at);
        if (!sound.empty()) SoundEffects::PlayEffect(sound, volume);
        if (mission) mission->ReportHit(HitReport{Ref<Component>(self.Get()), HitClass::MAJOR, at});
    });
    return target;
}

SwordScene BuildSwordScene(Scene& scene, GameplayManager& manager, const MissionSetup& setup) {
    (void)scene;
    SwordScene s;
    s.setup = setup;
    // `root` supplies the camera, sword, powers and remark time, while `v` is the mission's own
    // section and supplies the tutorial text.
    const ContentNode root = setup.root();
    const ContentNode& v = setup.section;

    AddSceneAudio();
    manager.gameObject()->AddComponent<NavigationManager>();
    // Outside a tournament the manager is told which mission is practised and that leaving goes to
    // MAIN; in a tournament both fields are left as they are.
    if (!manager.InTournament()) {
        manager.practiceMission = setup.mission;
        manager.leaveLevel = Level::MAIN;
    }
    const ContentNode rules = setup.Own("rules");
    manager.SetScoringRules(setup.Rules(rules));
    manager._textTutorial = v["tutorial"].String();

    s.camera = BuildCamera(root["camera"]);
    BuildBackground(setup.Own("background"), *s.camera);

    MissionFrame frame = MissionFrame::Build(manager, {SwordScene::kLayoutFile, "Hud", kHudNeeds, false},
                                             setup.PerMode(rules["time"], 1.f, 3600.f),
                                             ContentValues::Float(root["remarkSeconds"], 0.1f, 10.f));
    s.interfaceRoot = frame.root;
    s.hud = std::move(frame.ui);
    // Taken after the move, so it refers to the layout kept in the result and not to the emptied
    // one in `frame`.
    const Layout& hud = *s.hud;
    Commentary* remarks = manager._commentary.Get();

    // The blades and the slide that drives them, one blade per finger.
    const ContentNode sword = root["sword"];
    s.slide = GameObject::Create("SlideSwipe")->AddComponent<SlideSwipe3DGesture>();
    s.slide->projectionCamera = s.camera;
    s.slide->distanceToHit = ContentValues::Float(sword["distanceToHit"], 0.1f, 1000.f);
    const int count = sword["blades"].Int(1, 4);
    for (int i = 0; i < count; ++i) {
        Blade* blade = BuildBlade(i, sword, *s.camera, manager, remarks);
        s.blades.push_back(blade);
        // The gesture and the result list the same blades in the same order, from 1 to 4 of them.
        s.slide->_bladeGesture.emplace_back(blade);
    }
    s.slide->maxSwipe = 1;

    // The handicaps of a character weak in the sword.
    GameObject* handicaps = GameObject::Create("Weakness");
    auto* weakness = handicaps->AddComponent<RyokoWeakness>();
    weakness->maxHitObjectBySlash = sword["weakMaxCuts"].Int(1, 1000);
    // Created and given to the manager whatever `setup` says about the character; nothing here
    // decides whether the handicap applies.
    manager.weakness = Ref<AbstractWeakness>(weakness);

    // The powers of a character strong in the sword.
    s.doubleSword = BuildPower<DoubleSword>("DoubleSword", root["doubleSword"], manager);
    s.doubleSword->_slideSwipeGesture = s.slide;
    WirePowerButton(hud, "DoubleSword", s.doubleSword, KeyBindings::Key(KeyBindings::Action::Power));
    s.chainSword = BuildSuperSlash(hud, root["chainSword"], manager);
    WirePowerButton(hud, "ChainSword", s.chainSword, KeyBindings::Key(KeyBindings::Action::SecondPower));
    // The powers are built and wired for every character and only their buttons are hidden here,
    // so `doubleSword` is set in the result even for a character who is not strong.
    if (!setup.strong) {
        hud.Object("DoubleSword")->SetActive(false);
        hud.Object("ChainSword")->SetActive(false);
    }
    return s;
}

}  // namespace veka
