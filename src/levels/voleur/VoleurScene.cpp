/*
 * Turns the market's content entries into live objects and connects them with listeners. Build
 * makes the manager first, because the shared sword scene takes it by reference; merchants, flying
 * items and hearts are then appended to lists on that same manager. During play, control comes
 * back through the listeners: food reaching the line costs health, a blade's hit count goes to the
 * manager, and the end of the mission freezes the merchants. Content numbers are read together
 * with their limits, and a ContentError raised during the build ends it and is logged.
 */
#include "levels/voleur/VoleurScene.h"

#include <string>

#include "kit/ButtonState.h"
#include "kit/LayoutFile.h"
#include "kit/SceneKit.h"
#include "levels/shared/SwordScene.h"
#include "levels/voleur/Merchant.h"
#include "levels/voleur/VoleurDifficulty.h"
#include "levels/voleur/VoleurManager.h"
#include "levels/shared/LevelPieces.h"
#include "mission/CounterInterface.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "powers/Blade.h"
#include "powers/DoubleSword.h"
#include "services/SoundEffects.h"
#include "throwing/ContentValues.h"
#include "platform/physics/Rigidbody.h"
#include "targets/HitBehaviours.h"
#include "targets/TargetCutting.h"
#include "targets/ThrowTarget.h"

namespace veka {

namespace {


template <class E>
E EnumOf(const ContentNode& node) {
    // The node is handed nothing but names, so the number it returns is cast straight to E. The
    // names must therefore stand in the order of the enum's values, starting at zero.
    std::vector<std::string> names;
    for (std::string_view n : EnumNames<E>::names) names.emplace_back(n);
    return E(node.Enum(names));
}

// A food item in flight: a thrown target (its body falls under the world's gravity, it grows as it nears)
// carrying the cut target, which turns only about the view axis. Uncut on the line, it costs health.
ThrowTarget* BuildFlyingItem(const std::string& name, const ContentNode& food, const ContentNode& flight,
                             const ContentNode& cut, GameObject* pools, VoleurManager& manager) {
    GameObject* go = GameObject::Create(name, pools->transform());
    auto* body = go->AddComponent<Rigidbody>();
    // Its weight sets how fast the throw's spin turns it.
    body->SetMass(ContentValues::Float(flight["mass"], 0.01f, 1000.f));
    auto* item = go->AddComponent<ThrowTarget>();
    // Thrown target and cut target share this one body, so what moves the item in flight also
    // moves the picture it carries.
    item->_rigidbody = body;
    item->_minScale = Vector3(ContentValues::Float(flight["minScale"], 0.05f, 10.f));
    item->_maxScale = Vector3(ContentValues::Float(flight["maxScale"], 0.05f, 10.f));
    item->_percentPathToCanHit = ContentValues::Float(flight["percentPathToCanHit"], 0.f, 1.f);
    item->fixRotation = true;
    TargetCutting* carried = BuildCutTarget("Look", food, cut, go->transform(), manager);
    carried->_rigidbody = body;
    item->Carry(*carried);
    // The item has no collider of its own: it borrows the one of the carried target, and takes
    // that target's transform for its look direction.
    item->_collider2D = carried->_collider2D;
    item->Projectile_lookAt = carried->transform();
    const float damage = ContentValues::Float(food["damage"], 0.f, 100.f);
    Ref<VoleurManager> mission(&manager);
    Ref<TargetCutting> look(carried);
    // The damage is read once at build time and copied into the listener. Health is charged first,
    // then the picture is told to disappear; switching the item off is left to the OnDisappear
    // listener below.
    item->onTarget.AddWiredListener(Ref<Object>(&manager), [mission, look, damage](Vector3) {
        if (mission) mission->Hit(damage);
        if (look) look->Disappear();
    });
    // The item is switched off rather than destroyed, because its merchant's pool goes on holding
    // it.
    Ref<GameObject> self(go);
    carried->OnDisappear.AddWiredListener(Ref<Object>(go), [self] { if (self) self->SetActive(false); });
    // The manager's list takes in the whole stock, resting items included. Two merchants with
    // three foods and four items per food put 24 entries here.
    manager.targets.emplace_back(carried);
    go->SetActive(false);
    return item;
}

// The index counts from zero and the object names from one. Looks, sounds and the hand offset come
// from the shared merchant entry, while position, flip, foods and end-line range belong to this
// merchant.
Merchant* BuildMerchant(int index, const ContentNode& m, const ContentNode& root, VoleurManager& manager) {
    GameObject* go = GameObject::Create("Merchant" + std::to_string(index + 1));
    go->transform()->SetPosition(ContentValues::Vec3(m["position"]));
    // The picture is a child, so that the throw animation can move it.
    GameObject* picture = GameObject::Create("Look", go->transform());
    auto* look = picture->AddComponent<SpriteRenderer>();
    look->SetSprite(root["merchant"]["picture"].String());
    look->sortingOrder = 0;
    look->flipX = m.Bool("flip", false);
    const float height = ContentValues::Float(root["merchant"]["height"], 0.1f, 20.f);
    // One factor for both axes keeps the picture's proportions: a height of 3 for a sprite 1.5
    // units tall gives a scale of 2. A sprite of zero height keeps its scale, which avoids
    // dividing by zero.
    if (look->size().y > 0.f) {
        const float k = height / look->size().y;
        picture->transform()->SetLocalScale({k, k, 1.f});
    }
    auto* merchant = go->AddComponent<Merchant>();
    merchant->spriteRenderer = look;
    // Idle and throw poses both start from the one picture in the content.
    merchant->idleSprite = look->sprite;
    merchant->throwSprite = look->sprite;
    merchant->state = go->AddComponent<ButtonState>();
    auto* animator = go->AddComponent<Animator>();
    animator->SetController(root["merchant"]["animator"].String());
    merchant->animator = animator;
    auto* sounds = go->AddComponent<SoundEffects>();
    sounds->audioPath = {root["merchant"]["throwSound"].String()};
    sounds->volume = ContentValues::Float(root["merchant"]["throwVolume"], 0.f, 1.f);
    merchant->soundEffect = sounds;
    GameObject* hand = GameObject::Create("Hand", go->transform());
    // The hand is given as an offset from the merchant, so one shared entry serves merchants
    // standing at different places.
    hand->transform()->SetPosition(go->transform()->position() + ContentValues::Vec3(root["merchant"]["hand"]));
    merchant->_startThrow = hand->transform();
    merchant->_endLineYRangeXViewportScreen = ContentValues::Vec2(m["endLineRangeX"]);

    // Each food the merchant throws has its own pool of flying items, built now.
    GameObject* pools = GameObject::Create("Food" + std::to_string(index + 1));
    const ContentNode foods = root["foods"];
    const ContentNode flight = root["flight"];
    const ContentNode cut = root["cut"];
    const int perFood = m["poolPerFood"].Int(1, 16);
    for (const ContentNode& kindNode : m["foods"].Items()) {
        const FoodProjectile kind = EnumOf<FoodProjectile>(kindNode);
        // The enum's name is also the key in the foods table, so the two spellings must agree.
        const std::string name(EnumName(kind));
        const ContentNode food = foods[name];
        // The pool is created the first time a food is named. A food listed twice adds more items
        // to the same pool, but counts once in the completeness test after the loop.
        auto& pool = merchant->_poolProjectiles[kind];
        for (int i = 0; i < perFood; ++i) pool.emplace_back(BuildFlyingItem(name, food, flight, cut, pools, manager));
    }
    // A merchant draws any of the foods and stops for good on one it does not hold.
    if (merchant->_poolProjectiles.size() != size_t(EnumCount<FoodProjectile>()))
        m["foods"].Fail("every food (" + std::to_string(EnumCount<FoodProjectile>()) + " kinds): a merchant stops throwing on a food it lacks");
    return merchant;
}

// A heart is a tinted picture with a full one on top. The toggle's graphic is the full one, so
// turning the toggle off uncovers the tinted picture beneath.
void BuildHearts(const Layout& hud, const ContentNode& h, int count, VoleurManager& manager) {
    Transform* row = hud.Object("Hearts")->transform();
    const float spacing = ContentValues::Float(h["spacing"], 1.f, 500.f);
    const float size = ContentValues::Float(h["size"], 1.f, 500.f);
    const std::string heart = h["picture"].String();
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Heart" + std::to_string(i + 1), row);
        auto* rect = go->AddComponent<RectTransform>();
        // Hearts are anchored to the middle of the row's left edge. With size 40 and spacing 50,
        // their x positions are 20, 70 and 120.
        rect->SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
        rect->anchoredPosition = {size / 2.f + spacing * float(i), 0.f};
        rect->sizeDelta = {size, size};
        auto* empty = go->AddComponent<Image>();
        empty->sprite = heart;
        empty->color = ContentValues::ColorOf(h["lostColor"]);
        empty->raycastTarget = false;
        GameObject* full = GameObject::Create("Full", go->transform());
        auto* fullRect = full->AddComponent<RectTransform>();
        // Anchors in opposite corners and a zero size difference stretch the full picture over the
        // whole heart, whatever size the content gives.
        fullRect->SetAnchors({0.f, 0.f}, {1.f, 1.f});
        fullRect->sizeDelta = {0.f, 0.f};
        auto* fullImage = full->AddComponent<Image>();
        fullImage->sprite = heart;
        fullImage->raycastTarget = false;
        auto* toggle = go->AddComponent<Toggle>();
        toggle->graphic = Ref<Graphic>(fullImage);
        // The toggle is a display here, so the player cannot switch it, and its starting value is
        // set without telling listeners.
        toggle->SetInteractable(false);
        toggle->SetIsOnWithoutNotify(true);
        // Hearts enter the list from left to right, so an index in it matches the place in the
        // row.
        manager._hearthToggles.emplace_back(toggle);
    }
}

void Build(Scene& scene) {
    // Kept in a local variable, the scope covers the whole build and closes on return, or when a
    // ContentError unwinds the stack.
    Scene::BuildScope scope;
    GameObject* controller = GameObject::Create("VoleurManager");
    auto* manager = controller->AddComponent<VoleurManager>();
    SwordScene s = BuildSwordScene(scene, *manager, MissionSetup::Of(Level::VOLEUR));
    // The root holds what merchants share, such as foods, flight and cut; the section holds this
    // mission's own numbers.
    const ContentNode root = s.setup.root();
    const ContentNode& v = s.setup.section;
    const Layout& hud = *s.hud;

    manager->_endLineOffsetYViewportScreen = ContentValues::Float(v["endLine"], 0.05f, 0.95f);
    const ContentNode warmUp = root["warmUp"];
    manager->_firstThrowDelay = ContentValues::Float(warmUp["firstThrow"], 0.f, 10.f);
    manager->_warmUpSlower = ContentValues::Float(warmUp["slower"], 0.f, 5.f);
    manager->_warmUpSeconds = ContentValues::Float(warmUp["seconds"], 0.f, 120.f);
    manager->_throwDepth = ContentValues::Float(v["throwDepth"], 0.f, 100.f);
    // The limits leave out both a level throw and one straight up.
    manager->_throwAngle = ContentValues::Float(v["throwAngle"], 10.f, 85.f);
    manager->_numberTargetToCut = v["numberTargetToCut"].Int(1, 1000);
    manager->_scoreBySlash = ContentValues::Float(v["scoreBySlash"], 0.f, 100.f);
    manager->_multiplicatorSlashCombo = ContentValues::Float(v["multiplicatorSlashCombo"], 0.f, 100.f);
    manager->doubleSword = s.doubleSword;
    manager->chainSword = s.chainSword;
    const auto merchants = v["merchants"].Items();
    for (size_t i = 0; i < merchants.size(); ++i)
        manager->_merchants.emplace_back(BuildMerchant(int(i), merchants[i], root, *manager));
    BuildHearts(hud, root["hearts"], v["hearts"].Int(1, 10), *manager);

    auto* counter = hud.Object("Counter")->AddComponent<CounterInterface>();
    counter->valueText = Ref<Text>(hud.Label("Counter"));
    manager->_counterTarget = counter;
    manager->_arrowWarning = Ref<RectTransform>(hud.Rect("Arrow"));
    // The listeners below copy this reference and test it before calling the manager.
    Ref<VoleurManager> target(manager);
    for (Blade* blade : s.blades)
        blade->_onHit.AddWiredListener(Ref<Object>(manager), [target](int count) {
            if (target) target->UnavailableTargets(count);
        });
    // A finished mission stops the market: merchants freeze and the food in the air goes.
    manager->onEnd.AddWiredListener(Ref<Object>(manager), [target] {
        if (target) target->AllMerchantOnThrowPose();
    });

    auto* difficulty = controller->AddComponent<VoleurDifficulty>();
    difficulty->gamePlayManager = manager;
    difficulty->voleurManager = manager;
    const ContentNode d = v["difficulty"];
    // The same health entry is resolved once per mode, which gives a list of values for the
    // difficulty to choose from. The throw interval below is read the same way.
    difficulty->_health = s.setup.EveryMode([&](const MissionSetup& in) { return in.PerMode(d["health"], 1, 10); });
    difficulty->_secondBeetweenThrow =
        s.setup.EveryMode([&](const MissionSetup& in) { return in.PerMode(d["secondBeetweenThrow"], 0.1f, 30.f); });
    difficulty->_arrowHelper = hud.Object("Arrow");
}

}  // namespace

// The layout goes first, then the bounds, the cut's hit behaviours and the rules of the mission
// sections. Values read from the rules are dropped, since reading them is the test.
void CheckVoleurScene() {
    CheckSwordLayout();
    LevelPieces::CheckBounds("levels/voleur.json");
    HitBehaviours::Check(LayoutFile::Load("levels/voleur.json")->root()["cut"]["onHit"]);
    MissionSetup::CheckSections(Level::VOLEUR, [](const MissionSetup& setup) { (void)setup.Rules(setup.Own("rules")); });
}

void BuildVoleurScene(Scene& scene) {
    // Registration stands before the build, so the event names are known by the time the
    // merchants' animators are given their controller.
    ButtonState::RegisterAnimationEvents();
    // Only content errors are caught here; an exception of another type goes on to the caller.
    try {
        Build(scene);
    } catch (const ContentError& e) {
        Log::Error(std::string("The market cannot open: ") + e.what());
    }
}

}  // namespace veka
