#include "levels/shared/SwordScene.h"

#include <algorithm>
#include <cstdio>

#include "common/KeyBindings.h"
#include "effects/SpriteAnimation.h"
#include "effects/SpriteSheet.h"
#include "gestures/SlideSwipe3DGesture.h"
#include "kit/SceneKit.h"
#include "levels/shared/MissionWiring.h"
#include "levels/shared/SliceItem.h"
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
#include "throwing/ContentValues.h"
#include "tournament/GameManager.h"

namespace veka {

namespace {

constexpr LayoutNeed kHudNeedsOwn[] = {
    {"GameInterface", ElementKind::box}, {"Clock", ElementKind::label}, {"Counter", ElementKind::label},
    {"Hearts", ElementKind::box}, {"Pause", ElementKind::button}, {"DoubleSword", ElementKind::button},
    {"DoubleSwordCharge", ElementKind::image}, {"ChainSword", ElementKind::button},
    {"ChainSwordCharge", ElementKind::image}, {"Arrow", ElementKind::image},
    {"SuperSlash", ElementKind::panel}, {"SuperSlashPicture", ElementKind::image}};
constexpr auto kHudNeeds = WithPlayPanel(kHudNeedsOwn);

DifficultyMode CurrentMode() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->difficultyType : DifficultyMode::NINJA;
}

ScoringRules ReadRules(const ContentNode& r, DifficultyMode mode) {
    auto perMode = [&r, mode](const char* key) { return SceneKit::PerMode(r[key], mode).Float(); };
    return {perMode("scoreDecrementByMiss"), perMode("scoreDecrementByMinorMiss"), perMode("startDecrementScoreTime"),
            perMode("tickDecrementScoreTime"), perMode("tickDecrementScore")};
}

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
    go->transform()->SetPosition({at.x, at.y, at.z + ContentValues::Float(b["depth"], 1.f, 1000.f)});
    const Vector2 size = sprite->size();
    const float viewH = 2.f * camera.orthographicSize;
    const float viewW = viewH * 16.f / 9.f;
    if (size.x > 0.f && size.y > 0.f) {
        const float k = std::max(viewW / size.x, viewH / size.y) * 1.02f;
        go->transform()->SetLocalScale({k, k, 1.f});
    }
}

Blade* BuildBlade(int index, const ContentNode& s, Camera& camera, GameplayManager& manager, Commentary* remarks) {
    GameObject* go = GameObject::Create("Blade" + std::to_string(index + 1));
    const float depth = ContentValues::Float(s["depth"], 0.5f, 100.f);
    go->transform()->SetPosition(camera.transform()->position() + Vector3(0.f, 0.f, depth));
    // A kinematic body carries the edge, so that the blade's moves reach the triggers it crosses.
    go->AddComponent<Rigidbody2D>()->SetIsKinematic(true);
    auto* edge = go->AddComponent<CircleCollider2D>();
    edge->SetRadius(ContentValues::Float(s["radius"], 0.01f, 5.f));
    edge->SetTrigger(true);
    GameObject* trailObject = GameObject::Create("Trail", go->transform());
    auto* trail = trailObject->AddComponent<TrailRenderer>();
    const ContentNode t = s["trail"];
    trail->time = ContentValues::Float(t["time"], 0.01f, 5.f);
    trail->startWidth = ContentValues::Float(t["startWidth"], 0.f, 5.f);
    trail->endWidth = ContentValues::Float(t["endWidth"], 0.f, 5.f);
    trail->minVertexDistance = ContentValues::Float(t["minVertexDistance"], 0.001f, 1.f);
    trail->SetColors(ContentValues::ColorOf(t["startColor"]), ContentValues::ColorOf(t["endColor"]));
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
    Button* button = ui.Button(name);
    Image* charge = ui.Picture(name + "Charge");
    charge->type = Image::Type::Filled;
    charge->fillMethod = Image::FillMethod::Radial360;
    charge->raycastTarget = false;
    auto* gauge = button->gameObject()->AddComponent<PowerGauge>();
    gauge->power = power;
    gauge->fill = charge;
    gauge->button = button;
    gauge->key = key;
}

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

std::optional<Mission> SwordMission(Level level) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return std::nullopt;
    if (auto current = gm->GetCurrentMission(); current && current->level == level) return current;
    for (const Competition& competition : gm->Competitions())
        for (const Mission& mission : competition.missions)
            if (mission.level == level) return mission;
    return std::nullopt;
}

void CheckSwordLayout() {
    Layout::Check(SwordScene::kLayoutFile, "Hud", kHudNeeds);
    Layout::Check(SwordScene::kLayoutFile, "ResultSheet", kResultSheetNeeds);
}

SliceItem* BuildSliceItem(const std::string& name, const ContentNode& item, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    const int order = item.Int("order", 10);
    const float size = ContentValues::Float(item["size"], 0.05f, 20.f);
    auto* picture = go->AddComponent<SpriteRenderer>();
    picture->SetSprite(item["picture"].String());
    picture->sortingOrder = order;
    const Vector2 drawn = picture->size();
    const float k = drawn.y > 0.f ? size / std::max(drawn.x, drawn.y) : 1.f;
    go->transform()->SetLocalScale({k, k, 1.f});
    // No body: the 2D world follows the collider's transform, and the blade's trigger finds it by overlap.
    auto* shape = go->AddComponent<CircleCollider2D>();
    shape->SetRadius(0.5f * std::max(drawn.x, drawn.y) * ContentValues::Float(item, "catch", 0.9f, 0.1f, 3.f));
    auto* slice = go->AddComponent<SliceItem>();
    slice->picture = picture;
    slice->shape = shape;
    slice->cutSound = item.String("sound", "");
    // The halves: each side of the same picture, parting left and right.
    if (picture->sprite && picture->sprite->texture()) {
        const Vector4 r = picture->sprite->rect();
        const float ppu = picture->sprite->pixelsPerUnit();
        const Vector4 halves[2] = {{r.x, r.y, r.z / 2.f, r.w}, {r.x + r.z / 2.f, r.y, r.z / 2.f, r.w}};
        const Vector2 pivots[2] = {{1.f, 0.5f}, {0.f, 0.5f}};
        SpriteRenderer* made[2] = {nullptr, nullptr};
        for (int i = 0; i < 2; ++i) {
            GameObject* half = GameObject::Create(i == 0 ? "LeftHalf" : "RightHalf", go->transform());
            made[i] = half->AddComponent<SpriteRenderer>();
            made[i]->sprite = Sprite::Create(picture->sprite->texture(), halves[i], pivots[i], ppu);
            made[i]->sortingOrder = order + 1;
            half->SetActive(false);
        }
        slice->leftHalf = made[0];
        slice->rightHalf = made[1];
    }
    if (item.Has("splash")) {
        GameObject* splash = GameObject::Create("Splash");
        splash->transform()->SetParent(go->transform()->parent(), false);
        auto* look = splash->AddComponent<SpriteRenderer>();
        look->sortingOrder = order + 2;
        const float splashSize = ContentValues::Float(item["splashSize"], 0.05f, 20.f);
        auto* flipbook = splash->AddComponent<SpriteAnimation>();
        if (auto sheet = SpriteSheet::Load(item["splash"].String())) {
            flipbook->SetSheet(*sheet);
            if (!sheet->frames.empty()) {
                const Vector2 frame = sheet->frames.front()->size();
                const float s = frame.y > 0.f ? splashSize / frame.y : 1.f;
                splash->transform()->SetLocalScale({s, s, 1.f});
            }
        }
        flipbook->Loop = false;
        flipbook->HideOnStop = true;
        flipbook->spriteRenderer = look;
        splash->SetActive(false);  // shown while it plays
        slice->splash = flipbook;
    }
    go->SetActive(false);
    return slice;
}

SwordScene BuildSwordScene(Scene& scene, GameplayManager& manager, const std::string& levelFile, Level which) {
    (void)scene;
    SwordScene s;
    s.mode = CurrentMode();
    s.file = LayoutFile::Load(levelFile);
    const ContentNode root = s.file->root();
    if (auto mission = SwordMission(which)) s.mission = *mission;
    else {
        s.mission.id = root["fallbackMission"].UInt();
        s.mission.level = which;
        s.mission.type = MissionType::SWORD;
        s.mission.scoreType = {ScoreType::PRECISION, ScoreType::SPEED, ScoreType::STRENGTH};
        s.mission.maxScore = 1000;
    }
    const ContentNode missions = root["missions"];
    const std::string key = std::to_string(s.mission.id);
    if (!missions.Has(key)) missions[key].Fail("a section for the mission " + key + " of this level");
    s.variant = missions[key];
    const ContentNode& v = *s.variant;

    AddSceneAudio();
    Canvas* canvas = SceneKit::MakeCanvas("Interface");
    GameObject* canvasObject = canvas->gameObject();
    auto* ui = canvasObject->AddComponent<InterfaceManager>();
    ui->canvas = Ref<Canvas>(canvas);
    ui->canvasScaler = Ref<CanvasScaler>(canvasObject->GetComponent<CanvasScaler>());
    ui->graphicRaycaster = Ref<GraphicRaycaster>(canvasObject->GetComponent<GraphicRaycaster>());
    s.interfaceRoot = canvasObject->transform();

    manager.gameObject()->AddComponent<NavigationManager>();
    if (!manager.InTournament()) {
        manager.practiceMission = s.mission;
        manager.leaveLevel = Level::MAIN;
    }
    const ContentNode rules = v.Has("rules") ? v["rules"] : root["rules"];
    manager.SetScoringRules(ReadRules(rules, s.mode));
    manager._textTutorial = v["tutorial"].String();

    s.camera = BuildCamera(root["camera"]);
    BuildBackground(v.Has("background") ? v["background"] : root["background"], *s.camera);

    s.hud.emplace(Layout::Build(SwordScene::kLayoutFile, "Hud", s.interfaceRoot, kHudNeeds));
    const Layout& hud = *s.hud;
    manager.gameInterface = Ref<CanvasGroup>(hud.Object("GameInterface")->AddComponent<CanvasGroup>());
    auto* chrono = hud.Object("Clock")->AddComponent<Chronometer>();
    chrono->_time = SceneKit::PerMode(rules["time"], s.mode).Float();
    if (chrono->_time <= 0.f) SceneKit::PerMode(rules["time"], s.mode).Fail("a positive number of seconds");
    chrono->decremental = true;
    chrono->chronoText = Ref<Text>(hud.Label("Clock"));
    manager.chronometer = Ref<Chronometer>(chrono);
    chrono->onEnd.AddWiredListener(Ref<Object>(&manager), [g = Ref<GameplayManager>(&manager)] {
        if (g) g->EndGame(std::string("TIMEOUT"));
    });
    Commentary* remarks = WireCommentary(hud, ContentValues::Float(root["remarkSeconds"], 0.1f, 10.f));
    manager._commentary = Ref<Commentary>(remarks);
    manager._startTutorial = Ref<Tutorial>(WireTutorial(hud, &manager));
    PausePopup* pause = BuildPausePopup(*s.interfaceRoot, &manager);
    manager._pausePopup = Ref<Component>(pause);
    OnClick(hud.Button("Pause"), pause, [](Component& c, Vector3) { static_cast<PausePopup&>(c).PauseDisplay(); });
    const Layout sheet = Layout::Build(SwordScene::kLayoutFile, "ResultSheet", s.interfaceRoot, kResultSheetNeeds);
    manager._ending = Ref<Ending>(WireEnding(sheet, manager._textTutorial));

    // The blades and the slide that drives them, one blade per finger.
    const ContentNode sword = root["sword"];
    s.slide = GameObject::Create("SlideSwipe")->AddComponent<SlideSwipe3DGesture>();
    s.slide->projectionCamera = s.camera;
    s.slide->distanceToHit = ContentValues::Float(sword["distanceToHit"], 0.1f, 1000.f);
    const int count = sword["blades"].Int(1, 4);
    for (int i = 0; i < count; ++i) {
        Blade* blade = BuildBlade(i, sword, *s.camera, manager, remarks);
        s.blades.push_back(blade);
        s.slide->_bladeGesture.emplace_back(blade);
    }
    s.slide->maxSwipe = 1;

    // The handicaps of a character weak in the sword.
    GameObject* handicaps = GameObject::Create("Weakness");
    auto* weakness = handicaps->AddComponent<RyokoWeakness>();
    weakness->maxHitObjectBySlash = sword["weakMaxCuts"].Int(1, 1000);
    manager.weakness = Ref<AbstractWeakness>(weakness);

    // The powers of a character strong in the sword.
    s.doubleSword = BuildPower<DoubleSword>("DoubleSword", root["doubleSword"], manager);
    s.doubleSword->_slideSwipeGesture = s.slide;
    WirePowerButton(hud, "DoubleSword", s.doubleSword, KeyBindings::Key(KeyBindings::Action::Power));
    s.chainSword = BuildSuperSlash(hud, root["chainSword"], manager);
    WirePowerButton(hud, "ChainSword", s.chainSword, KeyBindings::Key(KeyBindings::Action::SecondPower));
    GameManager* gm = GameManager::Instance();
    const bool strong = gm && gm->isPreferedMission();
    if (!strong) {
        hud.Object("DoubleSword")->SetActive(false);
        hud.Object("ChainSword")->SetActive(false);
    }
    return s;
}

}  // namespace veka
