/*
 * Builds the pieces that blowgun levels have in common and reads their tuning. ReadBreath gathers
 * one mode's values into a Breath, which InfiniteBreath copies to the power and Tune to the swipe.
 * The gauge ties the two together: the power and the swipe are given the same one, so it has to be
 * built before Tune is called. CheckSections goes through the file's values without creating
 * objects.
 */
#include "levels/shared/BlowgunStage.h"

#include "gestures/BlowgunSwipeGesture.h"
#include "levels/shared/BreathRecovery.h"
#include "levels/shared/LevelPieces.h"
#include "levels/shared/MissionHud.h"
#include "levels/shared/MissionSetup.h"
#include "mission/GameplayManager.h"
#include "mission/JaugeManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/ContentFile.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "powers/InfiniteBlow.h"
#include "throwing/ContentValues.h"
#include "throwing/ThrowingSetup.h"

namespace veka {

namespace {
const Color kPanel{0.1f, 0.12f, 0.16f, 0.85f};
const Color kBreath{0.45f, 0.75f, 0.95f, 1.f};
constexpr float kRestSeconds = 1.5f;

// Both anchors are the same point, so `size` is the panel's real size and does not stretch with
// the parent.
Image* Panel(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size, Color color) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    auto* image = go->AddComponent<Image>();
    image->color = color;
    // The gauge is for display, so it must not take touches meant for the swipe.
    image->raycastTarget = false;
    return image;
}
}  // namespace

Camera* BlowgunStage::FlatCamera(Scene& scene, const ContentNode& c) {
    GameObject* go = scene.CreateGameObject("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition(ContentValues::Vec3(c["position"]));
    auto* camera = go->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = ContentValues::Float(c["orthographicSize"], 0.5f, 100.f);
    const Vector3 back = ContentValues::Vec3(c["background"]);
    // The file gives red, green and blue as a vector; the alpha is fixed at 1.
    camera->backgroundColor = Color{back.x, back.y, back.z, 1.f};
    return camera;
}

void BlowgunStage::Backdrop(Scene& scene, const ContentNode& background) {
    GameObject* back = scene.CreateGameObject("Backdrop");
    back->transform()->SetPosition(ContentValues::Vec3(background["position"]));
    Scenery("Picture", back->transform(), background["picture"].String(),
            ContentValues::Float(background["scale"], 0.01f, 100.f), -100);
}

GameObject* BlowgunStage::Scenery(const std::string& name, Transform* parent, const std::string& picture, float scale,
                                  int order) {
    GameObject* go = LevelPieces::Picture(name, parent, picture, scale);
    // Relies on LevelPieces::Picture having put a sprite renderer on the object or below it.
    go->GetComponentInChildren<SpriteRenderer>()->sortingOrder = order;
    return go;
}

void BlowgunStage::CheckSections(Level level, const std::function<void(const MissionSetup&)>& read) {
    MissionHud::Check();
    bool fileChecked = false;
    MissionSetup::CheckSections(level, [&](const MissionSetup& setup) {
        // The camera and the weapon belong to the file, not to a section, so they are checked on
        // the first call alone. With 2 sections in 3 modes, `read` runs six times and this block
        // once.
        if (!fileChecked) {
            const ContentNode root = setup.root();
            ContentValues::Float(root["scene"]["camera"]["orthographicSize"], 0.5f, 100.f);
            const ContentNode throwing = root["throwing"];
            ThrowingSetup::Weapon(throwing, throwing["spritePool"]["weapon"]);
            fileChecked = true;
        }
        read(setup);
    });
}

BlowgunStage::Breath BlowgunStage::ReadBreath(const MissionSetup& setup) {
    const ContentNode scene = setup.root()["scene"];
    const ContentNode swipe = scene["swipe"];
    Breath b;
    // A section's own range replaces the swipe's as a whole; the two are not mixed.
    b.rangeBlowEnergy = BreathRange(setup.section.Has("rangeBlowEnergy") ? setup.section["rangeBlowEnergy"]
                                                                         : swipe["rangeBlowEnergy"]);
    b.timeBetweenThrow = setup.PerMode(swipe["timeBetweenThrow"], 0.f, 5.f);
    // These two results are dropped on purpose. Tune reads the values again for the swipe, and
    // reading them here with the same ranges brings an error out in the start-up check. A range
    // changed in one place must be changed in the other.
    ContentValues::Float(swipe["slowDownPercent"], 0.f, 1.f);
    ContentValues::Float(swipe["factorScreenLenght"], 0.1f, 10.f);
    const ContentNode infinite = scene["infiniteBlow"];
    b.infiniteReload = setup.PerMode(infinite["reloadTime"], 0.f, 600.f);
    b.infinitePlaying = setup.PerMode(infinite["playingTime"], 0.f, 600.f);
    return b;
}

void BlowgunStage::DartLauncher(Scene& scene, const MissionSetup& setup, GameplayManager& mission) {
    ThrowingSetup::BuildSpriteLauncher(scene, setup.root()["throwing"], &mission);
}

InfiniteBlow* BlowgunStage::InfiniteBreath(Scene& scene, GameplayManager& mission, const Breath& breath) {
    auto* infinite = scene.CreateGameObject("InfiniteBlow")->AddComponent<InfiniteBlow>();
    infinite->gameplayManager = &mission;
    infinite->reloadTime = breath.infiniteReload;
    infinite->playingTime = breath.infinitePlaying;
    infinite->reloadOnStop = true;
    infinite->playingDecrementalDisplay = true;
    return infinite;
}

JaugeManager* BlowgunStage::BreathGauge(GameplayManager& mission, const MissionHud& hud, InfiniteBlow& infinite) {
    // Without a play interface the gauge goes on the root of the mission's interface, so there is
    // a gauge in both cases.
    JaugeManager* gauge = BreathGauge(mission.gameInterface ? mission.gameInterface->transform() : hud.root);
    infinite.jauge = gauge;
    return gauge;
}

JaugeManager* BlowgunStage::BreathGauge(Transform* hud) {
    // Sits at the bottom centre, 60 up. The fill of 344 by 22 inside the frame of 360 by 36 leaves
    // a border of 8 at the sides and 7 above and below.
    Image* frame = Panel("BreathGauge", hud, {0.5f, 0.f}, {0.f, 60.f}, {360.f, 36.f}, kPanel);
    auto* jauge = frame->gameObject()->AddComponent<JaugeManager>();
    Image* fill = Panel("Breath", frame->transform(), {0.5f, 0.5f}, {0.f, 0.f}, {344.f, 22.f}, kBreath);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    jauge->filledImage = fill;
    // As large as the frame, and made after the fill so that it is drawn over it. It stays
    // disabled until the shield is wanted.
    Image* shield = Panel("Shield", frame->transform(), {0.5f, 0.5f}, {0.f, 0.f}, {360.f, 36.f}, {1.f, 1.f, 1.f, 0.35f});
    shield->SetEnabled(false);
    jauge->shieldImage = shield;
    auto* recovery = frame->gameObject()->AddComponent<BreathRecovery>();
    recovery->jauge = jauge;
    recovery->restSeconds = kRestSeconds;
    return jauge;
}

Vector2 BlowgunStage::BreathRange(const ContentNode& node) {
    const Vector2 range = ContentValues::Vec2(node);
    // Equal ends are allowed: {0.2, 0.2} gives a dart one fixed cost. {0.3, 0.1} is refused
    // because the shortest is above the longest.
    if (range.x < 0.f || range.y > 1.f || range.x > range.y)
        node.Fail("a shortest and a longest cost, 0 <= shortest <= longest <= 1");
    return range;
}

void BlowgunStage::Tune(BlowgunSwipeGesture& swipe, const ContentNode& s, const Breath& breath, Camera* camera,
                        JaugeManager* gauge) {
    swipe.projectionCamera = camera;
    swipe.timeBetweenThrow = breath.timeBetweenThrow;
    swipe.rangeBlowEnergy = breath.rangeBlowEnergy;
    // Read straight from the swipe's section, so these two are the same in all modes, while the
    // values from `breath` were already picked for one.
    swipe.slowDownPercent = ContentValues::Float(s["slowDownPercent"], 0.f, 1.f);
    swipe.factorScreenLenght = ContentValues::Float(s["factorScreenLenght"], 0.1f, 10.f);
    swipe.jauge = gauge;
    // A dart may be blown from anywhere to anywhere on the screen.
    swipe.startSwipeLine = {1.f, 1.f};
    swipe.endSwipeLine = {1.f, 1.f};
}

}  // namespace veka
