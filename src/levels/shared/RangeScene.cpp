/*
 * Builds a range of pop-up dummies in a mission scene in one pass: the content is checked, then
 * come the launchers and scenery, the stands, the power and its gauges, and last the swipes and
 * the weapon choice that refers to them. World throws strike 3D boxes on a dummy and darts strike
 * a 2D screen shape, and both are wired to the same TargetLife. One breath gauge is shared by the
 * power, the recovery and the blowgun swipe. The order matters, since later objects take pointers
 * to earlier ones.
 */
#include "levels/shared/RangeScene.h"

#include <array>

#include "common/KeyBindings.h"
#include "gestures/BlowgunSwipeGesture.h"
#include "gestures/KunaiSwipeGestureManager.h"
#include "gestures/OtageSwipeGestureManager.h"
#include "levels/shared/BreathRecovery.h"
#include "levels/shared/RangeStand.h"
#include "levels/shared/ReloadOnPlay.h"
#include "levels/shared/ScreenProxy2D.h"
#include "levels/shared/WeaponChoice.h"
#include "mission/GameplayManager.h"
#include "mission/JaugeManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CompositeCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/services/ContentFile.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "powers/InfiniteBlow.h"
#include "powers/PowerGauge.h"
#include "powers/SpecialPower.h"
#include "targets/Helper.h"
#include "targets/ImpactScore.h"
#include "targets/TargetLife.h"
#include "targets/TargetSprite.h"
#include "throwing/ThrowingRange.h"
#include "throwing/ThrowingSetup.h"
#include "throwing/WeaponTemplate.h"

namespace veka {

namespace {

// The dummy's hit areas, for a dummy 1.6 units tall: size and height of the centre above its feet (the
// picture's head, body and legs cover the same boxes).
struct Part {
    const char* name;
    int layer;
    Vector3 size;
    float centre;
};
constexpr float kDummyReference = 1.6f;
// The boxes meet without a gap: legs span 0 to 0.5, body 0.5 to 1.2 and head 1.2 to 1.6, the
// reference height. The order counts, because BuildStand takes the body as kParts[1] and the head
// as kParts[2].
const std::array<Part, 3> kParts = {{
    {"Legs", Layers::MinorTarget, {0.45f, 0.5f, 0.2f}, 0.25f},
    {"Body", Layers::Target, {0.7f, 0.7f, 0.25f}, 0.85f},
    {"Head", Layers::MajorTarget, {0.42f, 0.4f, 0.25f}, 1.4f},
}};
// The board a dropped dummy hides behind.
const Vector3 kCover{1.8f, 1.f, 0.2f};
// Used as a negative local z. The board's back face is then at -0.4 while the body box reaches
// -0.125 at the reference height, so the two do not touch as the dummy moves.
constexpr float kCoverAhead = 0.5f;
// The dart's catch area around the dummy's exact screen shape.
constexpr float kCatchFactor = 1.3f;

const Color kPanel{0.1f, 0.12f, 0.16f, 0.85f};
const Color kGold{0.95f, 0.78f, 0.2f, 1.f};
const Color kBreath{0.45f, 0.75f, 0.95f, 1.f};

GameObject* HitArea(const std::string& name, Transform* parent, Vector3 localPosition, Vector3 size, int layer,
                    const std::string& tag) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(localPosition);
    go->SetLayer(layer);
    go->SetTag(tag);
    // The size goes into the collider and not into the object's scale, so a child such as the
    // cover's picture keeps its own scale.
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
}

SpriteRenderer* PictureOn(Transform* parent, const std::string& picture, float scale, Vector3 localPosition) {
    GameObject* go = GameObject::Create("Picture", parent);
    go->transform()->SetLocalPosition(localPosition);
    go->transform()->SetLocalScale({scale, scale, scale});
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->SetSprite(picture);
    return sprite;
}

/// A plain shape one world unit wide and tall, standing on its pivot, for masks.
std::shared_ptr<Sprite> UnitSquare() {
    // Four pixels at 4 pixels per unit make one unit. With the pivot at the bottom middle, scaling
    // the object by its reveal size covers that many world units upward from the ground.
    auto texture = std::make_shared<Texture>(4, 4);
    texture->Fill(Color::White());
    return Sprite::Create(texture, {0, 0, -1, -1}, {0.5f, 0.f}, 4.f);
}

GameObject* Element(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    // Both anchors sit at one point, so sizeDelta is the element's full size, whatever the size of
    // its parent.
    rt->SetAnchors(anchor, anchor);
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return go;
}

Image* Picture(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size, Color color) {
    auto* image = Element(name, parent, anchor, position, size)->AddComponent<Image>();
    image->color = color;
    return image;
}

void BuildAimSurface(Scene& scene, const ThrowingRangeLayout& layout) {
    GameObject* surface = scene.CreateGameObject("AimSurface");
    surface->SetLayer(Layers::ProjectionPlane);
    surface->transform()->SetPosition(layout.aimSurfacePosition);
    auto* box = surface->AddComponent<BoxCollider>();
    box->SetSize(layout.aimSurfaceSize);
    box->SetTrigger(true);  // throws fly through it
}

// The screen-space stand-in the blowgun's darts strike, following the dummy's middle.
TargetSprite* BuildDartShape(Scene& scene, TargetLife& dummy, Transform& middle, Vector2 size) {
    GameObject* proxy = scene.CreateGameObject("DummyDartShape");
    proxy->SetLayer(Layers::Target);
    proxy->SetTag("Body");
    // The exact box feeds the composite that becomes _colliderShape, while the catch area stays
    // out of it and serves as the helper. Neither gets a size here, because ScreenProxy2D sets
    // both when it starts.
    auto* exact = proxy->AddComponent<BoxCollider2D>();
    exact->SetUsedByComposite(true);
    auto* catchArea = proxy->AddComponent<BoxCollider2D>();
    auto* follow = proxy->AddComponent<ScreenProxy2D>();
    follow->follow = &middle;
    follow->worldSize = size;
    follow->shape = exact;
    follow->catchArea = catchArea;
    follow->catchFactor = kCatchFactor;
    auto* sprite = proxy->AddComponent<TargetSprite>();
    sprite->mainTransform = proxy->transform();
    sprite->_helper = catchArea;
    sprite->_colliderShape = proxy->AddComponent<CompositeCollider2D>();
    sprite->_hideColliderOnStart = true;
    Ref<TargetLife> target(&dummy);
    Ref<TargetSprite> dart(sprite);
    // A dart calls Dead directly, wherever it lands on the shape, without the per-part damage that
    // world throws use. The two listeners below pass the dummy's appearing and disappearing on to
    // the shape.
    sprite->_onHit.AddWiredListener(Ref<Object>(&dummy), [target] { if (target) target->Dead(); });
    dummy.OnAppear.AddWiredListener(Ref<Object>(sprite), [dart] { if (dart) dart->Appear(); });
    dummy.OnDisappear.AddWiredListener(Ref<Object>(sprite), [dart] { if (dart) dart->Disappear(); });
    return sprite;
}

void BuildStand(Scene& scene, Transform* range, const ThrowingRangeLayout& layout, const ThrowingRangeLayout::Stand& s,
                int index, const std::shared_ptr<Sprite>& mask) {
    const std::string name = "Stand" + std::to_string(index + 1);
    GameObject* stand = scene.CreateGameObject(name);
    stand->transform()->SetParent(range, false);
    stand->transform()->SetPosition(s.position);
    // The room above the stand's ground where its dummy shows; the board stands in front of it.
    GameObject* room = GameObject::Create("Reveal", stand->transform());
    // Only this object is scaled, not the stand, so the reveal size does not stretch the board and
    // the dummy, which are its siblings.
    room->transform()->SetLocalScale({layout.reveal.x, layout.reveal.y, 1.f});
    room->AddComponent<SpriteMask>()->sprite = mask;
    // Raised by half its height because the box is centred on its object; it then spans 0 to 1
    // above the stand's ground.
    GameObject* cover = HitArea("Cover", stand->transform(), {0.f, kCover.y / 2, -kCoverAhead}, kCover, Layers::Default, "Wood");
    PictureOn(cover->transform(), layout.coverPicture, layout.coverScale, {0.f, 0.f, 0.f});

    // One factor scales the boxes, the picture and the aiming heights together. For a dummy 2
    // units tall it is 1.25, which moves the head's centre from 1.4 to 1.75 and makes its box 0.5
    // tall instead of 0.4.
    const float k = layout.dummyHeight / kDummyReference;
    GameObject* root = GameObject::Create("Dummy", stand->transform());
    auto* dummy = root->AddComponent<TargetLife>();
    dummy->target = root->transform();
    dummy->maxHealth = layout.health;
    Ref<TargetLife> target(dummy);
    Transform* head = nullptr;
    for (const Part& part : kParts) {
        GameObject* go = HitArea(part.name, root->transform(), {0.f, part.centre * k, 0.f}, part.size * k, part.layer, "Body");
        auto* score = go->AddComponent<ImpactScore>();
        score->target = dummy;
        dummy->triggers.emplace_back(go->GetComponent<BoxCollider>());
        // A head hit passes the whole maxHealth, read at the moment of the hit, and a body hit
        // passes 1, so with a health of 3 the body is worth a third of the head. The legs get a
        // score and a trigger, but no damage is wired to them here. The head's transform is kept
        // for the aid below, so kParts must hold a MajorTarget part.
        if (part.layer == Layers::MajorTarget) {
            head = go->transform();
            score->OnMajorTarget.AddWiredListener(Ref<Object>(dummy), [target](Transform*) {
                if (target) target->Hit(target->maxHealth);
            });
        } else if (part.layer == Layers::Target) {
            score->OnTarget.AddWiredListener(Ref<Object>(dummy), [target](Transform*) { if (target) target->Hit(1.f); });
        }
    }
    // The layout's scale is meant for the reference height, hence the factor k. The mask starts at
    // the stand's ground, so whatever sinks below it is not drawn.
    PictureOn(root->transform(), layout.dummyPicture, layout.dummyScale * k, {0.f, layout.dummyHeight / 2, 0.f})->maskInteraction =
        SpriteMaskInteraction::VisibleInsideMask;
    GameObject* aim = GameObject::Create("AutoTarget", root->transform());
    aim->transform()->SetLocalPosition({0.f, kParts[2].centre * k, 0.f});
    dummy->autoTarget = aim->transform();

    // A child of the dummy, so it rises and sinks with the head. Its extent is given in pixels,
    // which is why the sphere gets no radius here, and being a trigger it does not block a throw.
    auto* aid = GameObject::Create("Aid", root->transform())->AddComponent<Helper>();
    aid->gameObject()->SetLayer(Layers::Helper);
    aid->transform()->SetLocalPosition({0.f, kParts[2].centre * k, 0.f});
    aid->_transform = head;
    aid->widthPixel = aid->heightPixel = layout.aidPixels;
    auto* zone = aid->gameObject()->AddComponent<SphereCollider>();
    zone->SetTrigger(true);
    aid->_collider = zone;
    dummy->helper = aid;

    GameObject* middle = GameObject::Create("Middle", root->transform());
    middle->transform()->SetLocalPosition({0.f, layout.dummyHeight / 2, 0.f});
    // The shape is centred on what it follows, hence an object at half height. At the reference
    // height it stands for 0.7 by 1.6, the body's width over the full height, so a dart just
    // beside the narrower head still counts.
    BuildDartShape(scene, *dummy, *middle->transform(), {kParts[1].size.x * k, layout.dummyHeight});

    auto* cycle = stand->AddComponent<RangeStand>();
    cycle->target = dummy;
    cycle->mover = root->transform();
    // Both positions are local to the stand. Up puts the feet level with the board's top edge, and
    // down lowers them from there by layout.drop: a drop of 2 leaves the feet at -1 and the top of
    // a 1.6-unit dummy at 0.6, below the edge. A drop smaller than the dummy's height would leave
    // its head above the board.
    cycle->upPosition = {0.f, kCover.y, 0.f};
    cycle->downPosition = {0.f, kCover.y - layout.drop, 0.f};
    cycle->upSeconds = s.upSeconds;
    cycle->downSeconds = s.downSeconds;
    cycle->moveSeconds = layout.moveSeconds;
    cycle->delay = s.delay;
}

template <class T>
T* BuildSwipe(Scene& scene, const std::string& name, const ThrowingRangeLayout& layout, Camera* camera) {
    // The weapons share these settings, so T must have all of these fields; what sets one swipe
    // apart from another is left to the caller.
    auto* swipe = scene.CreateGameObject(name)->AddComponent<T>();
    swipe->projectionCamera = camera;
    swipe->startSwipeLine = layout.startSwipeLine;
    swipe->endSwipeLine = layout.endSwipeLine;
    swipe->timeBetweenThrow = layout.timeBetweenThrow;
    swipe->multiplyVelocity = layout.multiplyVelocity;
    swipe->maxSwipe = layout.maxSwipe;
    return swipe;
}

// The weapon's badge, its name under it, and a gold bar over the chosen one.
Button* WeaponButton(Transform* hud, const std::string& name, const std::string& term, const std::string& badge, float x,
                     GameObject*& mark) {
    GameObject* go = Element(name, hud, {0.f, 0.f}, {x, 92.f}, {100.f, 100.f});
    auto* image = go->AddComponent<Image>();
    image->sprite = badge;
    image->preserveAspect = true;
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = Ref<Graphic>(image);
    auto* label = Element("Label", go->transform(), {0.5f, 0.f}, {0.f, -21.f}, {200.f, 40.f})->AddComponent<Text>();
    label->term = term;
    label->fontSize = 30;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = Color::White();
    label->strokeColor = Color{0.11f, 0.1f, 0.15f, 1.f};
    label->strokeWidth = 3.f;
    // The label and the bar let presses through, so the button answers on its badge alone.
    label->raycastTarget = false;
    Image* bar = Picture("Chosen", go->transform(), {0.5f, 1.f}, {0.f, 10.f}, {90.f, 10.f}, kGold);
    bar->raycastTarget = false;
    // Handed back through the reference so that the caller can have WeaponChoice show it with this
    // weapon.
    mark = bar->gameObject();
    return button;
}

JaugeManager* BuildBreathGauge(Transform* hud) {
    Image* frame = Picture("BreathGauge", hud, {1.f, 0.f}, {-420.f, 80.f}, {360.f, 44.f}, kPanel);
    frame->raycastTarget = false;
    auto* jauge = frame->gameObject()->AddComponent<JaugeManager>();
    // Leaves 8 units of the frame visible on each side: (360 - 344) / 2 across and (44 - 28) / 2
    // up and down.
    Image* fill = Picture("Breath", frame->transform(), {0.5f, 0.5f}, {0.f, 0.f}, {344.f, 28.f}, kBreath);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->raycastTarget = false;
    jauge->filledImage = fill;
    Image* shield = Picture("Shield", frame->transform(), {0.5f, 0.5f}, {0.f, 0.f}, {360.f, 44.f}, {1.f, 1.f, 1.f, 0.35f});
    shield->raycastTarget = false;
    // Off from the start, so the tint, as large as the frame, does not lie over the gauge until
    // something enables it.
    shield->SetEnabled(false);
    jauge->shieldImage = shield;
    return jauge;
}

PowerGauge* BuildPowerButton(Transform* hud, SpecialPower* power) {
    GameObject* go = Element("PowerButton", hud, {1.f, 0.f}, {-140.f, 110.f}, {160.f, 160.f});
    auto* back = go->AddComponent<Image>();
    back->color = kPanel;
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = Ref<Graphic>(back);
    // At 140 in a button of 160, it leaves a rim of 10 units. It ignores raycasts so that presses
    // reach the back image, which is the button's graphic.
    Image* fill = Picture("Charge", go->transform(), {0.5f, 0.5f}, {0.f, 0.f}, {140.f, 140.f}, kGold);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Radial360;
    fill->raycastTarget = false;
    auto* gauge = go->AddComponent<PowerGauge>();
    gauge->power = power;
    gauge->fill = fill;
    gauge->button = button;
    gauge->key = KeyBindings::Key(KeyBindings::Action::Power);
    return gauge;
}

// Every value is read before anything is built, so that a bad one leaves the scene as it was.
void Check(const ContentNode& throwing) {
    // A content value that the builders start to read needs its test here too, or a bad one would
    // throw with the scene half built.
    if (!throwing.Has("pool")) throwing["pool"].Fail("a pool of weapons to throw");
    if (!throwing.Has("spritePool")) throwing["spritePool"].Fail("a pool of darts for the blowgun");
    if (ThrowingSetup::Weapon(throwing, throwing["pool"]["weapon"]).family != WeaponTemplate::Family::World)
        throwing["pool"]["weapon"].Fail("a weapon that flies (a world weapon)");
    // Read only for its range check, the value itself being dropped: a count outside 1 to kMaxPool
    // is refused here.
    throwing["pool"]["count"].Int(1, ThrowingSetup::kMaxPool);
    if (ThrowingSetup::Weapon(throwing, throwing["spritePool"]["weapon"]).family != WeaponTemplate::Family::Sprite)
        throwing["spritePool"]["weapon"].Fail("a sprite weapon");
    throwing["spritePool"]["count"].Int(1, ThrowingSetup::kMaxPool);
}

}  // namespace

void BuildThrowingRange(Scene& scene, const ContentNode& throwing, const ThrowingRangeLayout& layout,
                        GameplayManager& mission, Transform& hud) {
    Check(throwing);
    ThrowingRange::Config scenery;
    // Read ahead of the first object, like the checks above, because bad scenery values must also
    // stop the build early. Without the section the default Config is used.
    if (throwing.Has("range")) scenery = ThrowingRange::Read(throwing["range"]);

    // Held until the function returns, so the fields set after AddComponent and the links between
    // the objects are in place when it closes.
    Scene::BuildScope scope;
    ThrowingSetup::BuildLauncher(scene, throwing, &mission);
    ThrowingSetup::BuildSpriteLauncher(scene, throwing, &mission);
    Camera* camera = ThrowingRange::Build(scene, scenery);
    BuildAimSurface(scene, layout);
    GameObject* range = scene.CreateGameObject("Stands");
    const std::shared_ptr<Sprite> mask = UnitSquare();
    for (size_t i = 0; i < layout.stands.size(); ++i) BuildStand(scene, range->transform(), layout, layout.stands[i], int(i), mask);

    auto* power = scene.CreateGameObject("InfiniteBreath")->AddComponent<InfiniteBlow>();
    power->gameplayManager = &mission;
    power->reloadTime = layout.powerReloadTime;
    power->playingTime = layout.powerPlayingTime;
    power->reloadOnStop = true;
    power->playingDecrementalDisplay = true;
    auto* starter = scene.CreateGameObject("PowersOnPlay")->AddComponent<ReloadOnPlay>();
    starter->mission = &mission;
    starter->powers = {Ref<SpecialPower>(power)};

    JaugeManager* breath = BuildBreathGauge(&hud);
    // Linked only now because the power is made before the gauge. The recovery and the blowgun
    // below get this same gauge, so all of them act on one amount of breath.
    power->jauge = breath;
    auto* recovery = breath->gameObject()->AddComponent<BreathRecovery>();
    recovery->jauge = breath;
    recovery->restSeconds = layout.restSeconds;
    PowerGauge* powerButton = BuildPowerButton(&hud, power);

    auto* shuriken = BuildSwipe<OtageSwipeGestureManager>(scene, "ShurikenSwipe", layout, camera);
    auto* kunai = BuildSwipe<KunaiSwipeGestureManager>(scene, "KunaiSwipe", layout, camera);
    // Set for the kunai alone: the aids around the dummies' heads are meant for this swipe.
    kunai->activeHelper = true;
    auto* blowgun = BuildSwipe<BlowgunSwipeGesture>(scene, "BlowgunSwipe", layout, camera);
    blowgun->jauge = breath;
    blowgun->rangeBlowEnergy = layout.rangeBlowEnergy;
    // The blowgun sees the power only through IPowerState, so it does not depend on the
    // InfiniteBlow type.
    blowgun->infiniteBlowgun = InterfaceRef<IPowerState>(power);

    auto* choice = scene.CreateGameObject("WeaponChoice")->AddComponent<WeaponChoice>();
    // Index 0 is the shuriken, 1 the kunai and 2 the blowgun in the keys, terms, names, badges,
    // swipes, buttons and shownWith alike. Reordering one list means reordering them all, or a
    // button would pick another weapon's swipe.
    choice->keys = {KeyBindings::Key(KeyBindings::Action::WeaponOne), KeyBindings::Key(KeyBindings::Action::WeaponTwo),
                    KeyBindings::Key(KeyBindings::Action::WeaponThree)};
    const std::array<const char*, 3> terms = {"Epreuves/Shuriken", "Epreuves/Kunai", "Epreuves/Blowgun"};
    const std::array<const char*, 3> names = {"ShurikenButton", "KunaiButton", "BlowgunButton"};
    const std::array<const char*, 3> badges = {"Pictures/Disciplines/shuriken", "Pictures/Disciplines/kunai",
                                               "Pictures/Disciplines/blowgun"};
    choice->swipes = {Ref<SwipeGestureManager>(shuriken), Ref<SwipeGestureManager>(kunai), Ref<SwipeGestureManager>(blowgun)};
    for (size_t i = 0; i < terms.size(); ++i) {
        GameObject* mark = nullptr;
        // The buttons land at x = 100, 260 and 420, which leaves 60 units between badges 100 wide.
        choice->buttons[i] = WeaponButton(&hud, names[i], terms[i], badges[i], 100.f + 160.f * float(i), mark);
        choice->shownWith[i].emplace_back(mark);
    }
    // Breath and its power concern the blowgun alone, so both join its mark in the list of things
    // shown with index 2.
    choice->shownWith[2].emplace_back(breath->gameObject());
    choice->shownWith[2].emplace_back(powerButton->gameObject());
}

bool BuildThrowingRange(Scene& scene, const std::string& levelFile, GameplayManager& mission, Transform& hud) {
    try {
        const ContentFile file = ContentFile::Load(levelFile);
        const ContentNode root = file.root();
        ThrowingRangeLayout layout;
        // Without this section the layout keeps its default values. The "throwing" section has no
        // such fallback, since Check insists on its two pools.
        if (root.Has("throwingRange")) layout = ThrowingRangeLayout::Read(root["throwingRange"]);
        BuildThrowingRange(scene, root["throwing"], layout, mission, hud);
        return true;
    } catch (const ContentError& e) {
        // Only ContentError is caught, and any other exception goes on to the caller. Since
        // content is checked before building, false means that nothing was added to the scene.
        Log::Error(std::string("No throwing range in this scene: ") + e.what());
        return false;
    }
}

}  // namespace veka
