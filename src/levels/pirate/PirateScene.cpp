/*
 * Builds the whole pirate mission from its level file. `BuildPirateScene` reads the tuning, then
 * makes the manager, the camera stage, the deck, the ship, the slowing power, the swipe and the
 * HUD, and after these the pirates, crates and kegs of every authored grid. Nothing is placed on a
 * line here: the manager draws a grid and lays it out when it starts, so whatever depends on the
 * lines waits in a listener. The parts reach each other through wired events holding `Ref`s.
 * `CheckPirateData` runs the same reading without building anything.
 */
#include "levels/pirate/PirateScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/SpriteAnimation.h"
#include "effects/SpriteSheet.h"
#include "gestures/KunaiSwipeGestureManager.h"
#include "levels/pirate/GridMovement.h"
#include "levels/pirate/GridObstacleContact.h"
#include "levels/pirate/Pirate.h"
#include "levels/pirate/PirateDifficulty.h"
#include "levels/pirate/PirateGridData.h"
#include "levels/pirate/PirateLook.h"
#include "levels/pirate/PirateManager.h"
#include "levels/pirate/PirateStrike.h"
#include "levels/pirate/PowderBarrel.h"
#include "levels/shared/LevelPieces.h"
#include "levels/shared/MissionHud.h"
#include "levels/shared/MissionSetup.h"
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
#include "platform/services/ContentFile.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "powers/SlowKunai.h"
#include "scenes/NavigationManager.h"
#include "services/SoundEffects.h"
#include "targets/Helper.h"
#include "targets/ImpactScore.h"
#include "throwing/ContentValues.h"

namespace veka {

namespace {

/// One authored mission's tuning for one mode.
struct PirateData {
    ScoringRules rules;
    float time = 60.f;
    int32_t luckyCardBonus = 1;
    int health = 1;
    float decrementPercentSpeed = 0.f;
    // Goes both to the manager, which reports it, and to the swipe, which makes that many throws.
    int simulatedThrow = 1;
    // Every grid is built with all its pieces, although the manager plays just one of them.
    std::vector<PirateGridData> grids;
    float reloadTime = 10.f;
    float playingTime = 6.f;
    float timeBetweenThrow = 0.3f;
    bool activeHelper = true;
    // The mission's own tutorial, or the scene's when the mission has none.
    std::string tutorial;
};

/// Reads every value of the ship around the grid, so that a damaged one stops start-up rather than the scene.
void CheckShip(const ContentNode& scene) {
    const ContentNode surfaces[] = {scene["deck"]["planks"], scene["deck"]["rope"], scene["bulwark"],
                                    scene["bulwark"]["shade"], scene["rigging"], scene["quarterdeck"]};
    // The results are dropped on purpose: reading a value is the check. Anything `BuildShip` reads
    // that is not also read here would fail only when the scene is built.
    for (const ContentNode& s : surfaces) {
        s["picture"].String();
        ContentValues::Vec2(s["size"]);
        ContentValues::Vec2(s["tileSize"]);
    }
    // Only these three surfaces are raised by a height; the bulwark and the rigging take a full
    // position instead.
    for (const ContentNode& s : {scene["deck"]["rope"], scene["bulwark"]["shade"], scene["quarterdeck"]}) s["height"].Float();
    ContentValues::Vec3(scene["bulwark"]["position"]);
    ContentValues::Vec3(scene["rigging"]["position"]);
    const ContentNode barrier = scene["barrier"];
    barrier["picture"].String();
    barrier["scale"].Float();
    barrier["lean"].Float();
    barrier["width"].Float();
    for (const ContentNode& prop : scene["props"].Items()) {
        prop["picture"].String();
        ContentValues::Vec3(prop["position"]);
        prop["scale"].Float();
        prop["lean"].Float();
    }
}

PirateData ReadPirate(const MissionSetup& setup) {
    const ContentNode m = setup.section;
    const ContentNode scene = setup.root()["scene"];
    PirateData d;
    d.rules = setup.Rules(m["rules"]);
    d.time = setup.PerMode(m["time"], 1.f, 3600.f);
    d.luckyCardBonus = setup.PerMode(m["luckyCardBonus"], 0, 1000);
    // Read for its range alone. `PirateDifficulty` gets the speeds of all modes from
    // `BuildPirateScene`, so no field keeps this one.
    setup.PerMode(m["speed"], 0.1f, 20.f);
    d.health = setup.PerMode(m["health"], 1, 100);
    d.decrementPercentSpeed = setup.PerMode(m["decrementPercentSpeed"], 0.f, 1.f);
    d.simulatedThrow = setup.PerMode(m["simulatedThrow"], 1, 10);
    d.grids = PirateGridData::Read(m["grids"]);
    if (d.grids.empty()) m["grids"].Fail("at least one grid");
    d.reloadTime = setup.PerMode(scene["power"]["reloadTime"], 0.f, 600.f);
    d.playingTime = setup.PerMode(scene["power"]["playingTime"], 0.f, 600.f);
    d.timeBetweenThrow = setup.PerMode(scene["swipe"]["timeBetweenThrow"], 0.f, 5.f);
    d.activeHelper = setup.PerMode(scene["swipe"]["activeHelper"]).Bool();
    d.tutorial = m.Has("tutorial") ? m["tutorial"].String() : scene["tutorial"].String();
    // Part of the reading rather than of the building, so that both `CheckPirateData` and the
    // scene itself go through it.
    CheckShip(scene);
    return d;
}

void Play(const std::string& path, float volume) {
    // An empty path means no sound.
    if (!path.empty()) SoundEffects::PlayEffect(path, volume);
}

std::vector<std::shared_ptr<Sprite>> Sprites(const ContentNode& paths) {
    std::vector<std::shared_ptr<Sprite>> out;
    // The order of the file is kept, since `PirateLook` steps through the walk pictures by index.
    for (const ContentNode& p : paths.Items()) out.push_back(Sprite::Load(p.String()));
    return out;
}

/// The count over a pirate on its last line: a disc with the seconds left.
void BuildCountdown(const ContentNode& c, Transform* hud, GridMovement& movement, GameplayManager& mission) {
    GameObject* go = GameObject::Create("Countdown", hud);
    auto* rect = go->AddComponent<RectTransform>();
    // Both anchors are the same point, the middle of the HUD's left edge, so `sizeDelta` is the
    // disc's actual size.
    rect->SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
    const Vector2 size = ContentValues::Vec2(c["size"]);
    rect->sizeDelta = size;
    rect->anchoredPosition = {0.f, 0.f};
    auto* disc = go->AddComponent<Image>();
    disc->sprite = c["picture"].String();
    // The count hangs below the disc, so whatever moves the disc carries the number along.
    GameObject* label = GameObject::Create("Count", go->transform());
    auto* labelRect = label->AddComponent<RectTransform>();
    labelRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    labelRect->sizeDelta = size;
    auto* text = label->AddComponent<Text>();
    text->fontSize = c["fontSize"].Int(8, 400);
    text->alignment = TextAnchor::MiddleCenter;
    auto* animator = go->AddComponent<Animator>();
    animator->SetController(c["animator"].String());
    // Put away with the mission's end, so that it never covers the end panels.
    Ref<GameObject> shown(go);
    // There is one countdown per pirate, those of undrawn grids included, and each adds its own
    // listener to the mission's end.
    mission.onEnd.AddWiredListener(Ref<Object>(go), [shown] {
        if (shown) shown->SetActive(false);
    });
    // Only the links are set here; the text stays empty until the mover writes the seconds into
    // it.
    movement.endCountRect = Ref<RectTransform>(rect);
    movement.endCountText = Ref<Text>(text);
    movement.endCountAnimator = Ref<Animator>(animator);
}

/// Leans a standing picture back towards the camera above the deck, so that it reads upright.
void Lean(GameObject& piece, const ContentNode& node) {
    // Only the picture child is tilted. The piece itself stays level, so its position and its hit
    // box are not affected.
    Transform* picture = piece.transform()->Find("Picture");
    if (!picture) return;
    const float lean = node["lean"].Float();
    picture->SetLocalEulerAngles({lean, 0.f, 0.f});
    // Its foot on the deck: the picture is drawn about its centre.
    const SpriteRenderer* renderer = picture->GetComponent<SpriteRenderer>();
    // Without a sprite there is no height to work from; the picture keeps its tilt but is not
    // shifted.
    if (!renderer || !renderer->sprite) return;
    const float half = renderer->sprite->size().y * 0.5f * picture->localScale().y;
    const float a = glm::radians(lean);
    // The centre lies half the height along the tilted up axis. A picture 2 units high leaning 30
    // degrees has its centre at y 0.87 and z 0.5, which keeps its foot at the origin.
    picture->SetLocalPosition({0.f, half * std::cos(a), half * std::sin(a)});
}

// What `BuildGrid` needs of a new pirate: the mover for the grid's targets, the strike for the
// manager's.
struct PirateParts {
    GridMovement* movement;
    PirateStrike* strike;
};

/// A pirate: the mover and health on the root, the body's picture below, the hit box under the body.
PirateParts BuildPirate(const ContentNode& scene, const PirateData& data, int index, Transform* deck, Transform* hud,
                        PirateManager& manager) {
    const ContentNode p = scene["pirate"];
    GameObject* root = GameObject::Create("Pirate" + std::to_string(index + 1), deck);
    auto* movement = root->AddComponent<GridMovement>();
    // The mover shifts the root, and body, hit box and aiming aid all hang below it, so they
    // travel together.
    movement->main = Ref<Transform>(root->transform());
    movement->acceleration = p["acceleration"].Float();
    movement->angleToSwitchLine = p["angleToSwitchLine"].Float();
    movement->minimumDistance = p["minimumDistance"].Float();
    movement->distanceRay = p["distanceRay"].Float();
    movement->minimumDistanceRay = p["minimumDistanceRay"].Float();
    // The look-ahead ray meets this layer alone. Pirates' hit boxes and powder kegs are on it,
    // crates are not: those are met by touch, through `GridObstacleContact`.
    movement->maskRayCast = LayerMask(1 << Layers::Target);
    auto* sounds = root->AddComponent<SoundEffects>();
    for (const ContentNode& s : p["sounds"].Items()) sounds->audioPath.push_back(s.String());
    sounds->volume = p["volume"].Float();
    movement->soundEffects = Ref<SoundEffects>(sounds);
    auto* pirate = root->AddComponent<Pirate>();
    pirate->pirateMovement = Ref<GridMovement>(movement);
    // `Pirate::Start` copies this into the current health, so it has to be set before the pirate
    // starts.
    pirate->maxHealthPoint = data.health;
    pirate->decrementPercentSpeed = data.decrementPercentSpeed;

    GameObject* body = GameObject::Create("Body", root->transform());
    GameObject* picture = GameObject::Create("Picture", body->transform());
    const float scale = p["scale"].Float();
    // Only the picture is scaled. The hit box is on another branch, so `hitSize` is not multiplied
    // by this scale.
    picture->transform()->SetLocalScale({scale, scale, scale});
    auto* renderer = picture->AddComponent<SpriteRenderer>();
    auto* look = body->AddComponent<PirateLook>();
    look->renderer = Ref<SpriteRenderer>(renderer);
    look->movement = Ref<GridMovement>(movement);
    look->walk = Sprites(p["walk"]);
    look->walkFps = p["walkFps"].Float();
    look->hit = Sprite::Load(p["hit"].String());
    look->fall = Sprite::Load(p["fall"].String());
    // Has to come before `Lean`, which takes the height of the current sprite to put the foot on
    // the deck.
    if (!look->walk.empty()) renderer->sprite = look->walk.front();
    Lean(*body, p);

    const Vector3 hitSize = ContentValues::Vec3(p["hitSize"]);
    GameObject* hit = GameObject::Create("Hit", body->transform());
    // Raised by half its height so that a box centred on it stands on the deck: a height of 1.8
    // puts the centre at 0.9.
    hit->transform()->SetLocalPosition({0.f, hitSize.y * 0.5f, 0.f});
    hit->SetLayer(Layers::Target);
    hit->SetTag("Flesh");
    auto* box = LevelPieces::HitBox(*hit, hitSize);
    movement->myCollider = Ref<Collider>(box);
    // Sits on the same object as the box, whose trigger contacts it passes on to the mover.
    hit->AddComponent<GridObstacleContact>()->movement = Ref<GridMovement>(movement);
    auto* scorer = hit->AddComponent<ImpactScore>();
    auto* strike = hit->AddComponent<PirateStrike>();
    strike->pirate = Ref<Pirate>(pirate);
    strike->look = Ref<PirateLook>(look);
    const ContentNode cries = scene["sounds"];
    strike->sound = cries["hit"].String();
    strike->volume = cries["volume"].Float();

    // The aiming aid: a kunai swiped through it homes into the pirate.
    GameObject* aid = GameObject::Create("Aid", hit->transform());
    aid->SetLayer(Layers::Helper);
    auto* helper = aid->AddComponent<Helper>();
    // The hit object is at mid-height, so a helped kunai is drawn to the middle of the body rather
    // than to the feet.
    helper->_transform = Ref<Transform>(hit->transform());
    helper->usePixelSize = false;
    auto* zone = aid->AddComponent<SphereCollider>();
    // Half of the larger side, so the sphere spans the box's width and height along its axes: a
    // box 0.8 wide and 1.8 high gets a radius of 0.9.
    zone->SetRadius(std::max(hitSize.x, hitSize.y) * 0.5f);
    zone->SetTrigger(true);
    helper->_collider = Ref<Collider>(zone);

    BuildCountdown(scene["countdown"], hud, *movement, manager);

    // The listeners keep `Ref`s and test them on each call, because the pieces can be destroyed
    // separately from one another.
    Ref<PirateManager> rules(&manager);
    Ref<PirateLook> fallen(look);
    Ref<PirateStrike> struck(strike);
    Ref<Helper> aidRef(helper);
    Ref<ImpactScore> scoring(scorer);
    const std::string fall = cries["fall"].String();
    const float volume = cries["volume"].Float();
    pirate->onDead.AddWiredListener(Ref<Object>(&manager), [rules, fallen, struck, aidRef, scoring, fall, volume] {
        Play(fall, volume);
        if (fallen) fallen->Fall();
        // A fallen pirate is no longer a target: neither aimed at nor scored (a kunai in him is wasted), but
        // still in the way of the others.
        if (struck) struck->SetEnabled(false);
        if (scoring) Destroy(scoring.Get());
        if (aidRef) aidRef->ActiveHelper(false);
        // Comes last because it can end the mission; by then the pirate already lies down and has
        // stopped being a target.
        if (rules) rules->UnavailableTarget();
    });
    movement->onEndGrid.AddWiredListener(Ref<Object>(&manager), [rules] {
        if (rules) rules->PirateReachedEnd();
    });
    const std::string tick = scene["countdown"]["tick"].String();
    // The number itself is ignored: each change of the count makes the same tick.
    movement->onCountdown.AddWiredListener(Ref<Object>(movement), [tick, volume](int) { Play(tick, volume); });
    return {movement, strike};
}

Transform* BuildCrate(const ContentNode& o, int index, Transform* deck) {
    GameObject* crate = LevelPieces::Picture("Crate" + std::to_string(index + 1), deck, o["picture"].String(),
                                             o["scale"].Float());
    Lean(*crate, o);
    // The layer `GridObstacleContact` looks for; on another one the pirates' contact with the
    // crate would be ignored.
    crate->SetLayer(Layers::Obstacle);
    crate->SetTag("Wood");
    const Vector3 size = ContentValues::Vec3(o["hitSize"]);
    auto* box = LevelPieces::HitBox(*crate, size);
    // The box is raised instead of the crate, whose origin must stay at its foot because the
    // manager sets that origin on the line.
    box->SetCenter({0.f, size.y * 0.5f, 0.f});
    box->SetTrigger(true);  // pirates step down on touching it; kunai go through
    return crate->transform();
}

Transform* BuildBarrel(const ContentNode& b, int index, Transform* deck) {
    GameObject* barrel = LevelPieces::Picture("Barrel" + std::to_string(index + 1), deck, b["picture"].String(),
                                              b["scale"].Float());
    Lean(*barrel, b);
    // On the pirates' layer rather than the crates', so the movers notice a keg with their ray and
    // `GridObstacleContact` passes it over.
    barrel->SetLayer(Layers::Target);
    barrel->SetTag("Wood");
    const Vector3 size = ContentValues::Vec3(b["hitSize"]);
    LevelPieces::HitBox(*barrel, size)->SetCenter({0.f, size.y * 0.5f, 0.f});
    barrel->AddComponent<ImpactScore>();
    auto* keg = barrel->AddComponent<PowderBarrel>();
    keg->radius = b["radius"].Float();
    keg->soundExplosion = b["sound"].String();

    // The blast is drawn where the keg stood, once it is gone.
    GameObject* blast = GameObject::Create("Explosion", deck);
    auto* renderer = blast->AddComponent<SpriteRenderer>();
    auto* animation = blast->AddComponent<SpriteAnimation>();
    animation->spriteRenderer = Ref<SpriteRenderer>(renderer);
    // Plays through once and then hides, so no last frame stays on the deck.
    animation->Loop = false;
    animation->HideOnStop = true;
    if (auto sheet = SpriteSheet::Load(b["explosion"].String())) animation->SetSheet(*sheet);
    Ref<SpriteAnimation> flash(animation);
    Ref<Transform> at(barrel->transform());
    // The position is read when the keg blows up, not now: the manager moves the keg onto its line
    // only at start. The offset lifts the flash off the planks.
    keg->onExplode.AddWiredListener(Ref<Object>(animation), [flash, at] {
        if (flash && at) flash->PlayAtPosition(at->position() + Vector3(0.f, 0.8f, 0.f));
    });
    return barrel->transform();
}

PirateManager::GridManager BuildGrid(const ContentNode& scene, const PirateData& data, const PirateGridData& g,
                                     int& pirates, Transform* deck, Transform* hud, PirateManager& manager) {
    PirateManager::GridManager grid;
    // The pirates are children of the deck too, so the line points and the movers' local positions
    // share one space.
    grid.parent = Ref<Transform>(deck);
    // Must match the layer given to the deck in `BuildPirateScene`, or the rays that lay the lines
    // would miss it.
    grid.projectionGrid = LayerMask(1 << Layers::ProjectionPlane);
    grid.percentStartTop = g.percentStartTop;
    grid.percentEndBot = g.percentEndBot;
    grid.percentLastStep = g.percentLastStep;
    // Only the number of lines is known yet; `GenerateGrid` fills in their points.
    grid.lines.resize(size_t(g.lines));
    for (const PirateGridData::Place& place : g.pirates) {
        // The counter belongs to the caller and runs on through the grids: after a grid with two
        // pirates the next one starts at "Pirate3".
        const PirateParts parts = BuildPirate(scene, data, pirates++, deck, hud, manager);
        grid.targets.push_back({place.line, Ref<GridMovement>(parts.movement), place.positive, place.percent});
        manager.targets.emplace_back(parts.strike);
    }
    // Crates and kegs are counted afresh in each grid, so their names can repeat from one grid to
    // another.
    int index = 0;
    for (const PirateGridData::Place& place : g.obstacles)
        grid.obstacles.push_back({place.line, Ref<Transform>(BuildCrate(scene["obstacle"], index++, deck)), place.percent});
    index = 0;
    // Kegs join the crates in one list, since the manager places and hides both in the same way.
    for (const PirateGridData::Place& place : g.barrels)
        grid.obstacles.push_back({place.line, Ref<Transform>(BuildBarrel(scene["barrel"], index++, deck)), place.percent});
    return grid;
}

/// A flat (on the deck) or upright (facing the camera) rectangle of `size` from its file section, its picture
/// repeated every "tileSize" units, drawn as it is painted; upright ones rise from their origin.
GameObject* TiledSurface(const std::string& name, Transform* parent, const ContentNode& node, bool upright) {
    const Vector2 size = ContentValues::Vec2(node["size"]);
    const Vector2 tile = ContentValues::Vec2(node["tileSize"]);
    GameObject* go = GameObject::Create(name, parent);
    auto mesh = std::make_shared<Mesh>();
    const float x = size.x * 0.5f;
    // Corners in the order of the primitives' quads: the picture's bottom-left first.
    const Vector2 corners[4] = {{-x, 0.f}, {x, 0.f}, {x, size.y}, {-x, size.y}};
    for (const Vector2& c : corners) {
        // With a depth of 4 the corners go from -2 to 2, while an upright surface keeps its 0 to
        // 4.
        const float depth = c.y - size.y * 0.5f;  // a flat one lies centred on its origin
        mesh->vertices.push_back(upright ? Vector3(c.x, c.y, 0.f) : Vector3(c.x, 0.f, depth));
        mesh->normals.push_back(upright ? Vector3(0.f, 0.f, -1.f) : Vector3(0.f, 1.f, 0.f));
        // Measured in tiles: a width of 6 with tiles of 2 runs from 0 to 3 and shows the picture
        // three times. The tile size divides here, so neither side may be zero.
        mesh->uv.push_back({(c.x + x) / tile.x, c.y / tile.y});
    }
    // Two triangles sharing the diagonal from corner 0 to corner 2, for flat and upright surfaces
    // alike.
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    mesh->RecalculateBounds();
    mesh->Apply();
    go->AddComponent<MeshFilter>()->mesh = mesh;
    auto* renderer = go->AddComponent<MeshRenderer>();
    std::shared_ptr<Texture> picture = Texture::Load(node["picture"].String());
    // Texture coordinates go past 1 here; with clamping, the picture's border would be stretched
    // over the rest of the surface.
    if (picture) picture->wrapMode = TextureWrapMode::Repeat;
    renderer->material().mainTexture = picture;
    renderer->material().lit = false;
    return go;
}

/// A standing picture at `position` under `parent`, leaned back towards the camera; no collider.
void BuildProp(const ContentNode& prop, int index, Transform* parent) {
    GameObject* piece = LevelPieces::Picture("Prop" + std::to_string(index + 1), parent, prop["picture"].String(),
                                             prop["scale"].Float());
    piece->transform()->SetLocalPosition(ContentValues::Vec3(prop["position"]));
    // Tilting moves just the picture child, so the position set above stays as it is.
    Lean(*piece, prop);
}

/// The ship around the grid: the planked deck, the bulwark with the sea beyond along the far edge, the
/// rigging's shadow, props by the rail; once the grid is laid, a rope along each line and, on the last one
/// (the line the pirates must not reach), the quarterdeck's edge with its rope barrier.
void BuildShip(const ContentNode& scene, GameObject& deck, PirateManager& manager) {
    const ContentNode d = scene["deck"];
    TiledSurface("Planks", deck.transform(), d["planks"], false);
    const ContentNode b = scene["bulwark"];
    const Vector3 side = ContentValues::Vec3(b["position"]);
    // An upright surface rises from its origin, so this position is the bulwark's foot.
    TiledSurface("Bulwark", deck.transform(), b, true)->transform()->SetLocalPosition(side);
    // Its shadow on the planks, from its foot towards the camera.
    const ContentNode shade = b["shade"];
    const float reach = ContentValues::Vec2(shade["size"]).y;
    // A flat surface is centred on its origin, so it is moved by half its depth towards the
    // camera. With the foot at z 10 and a reach of 3, the centre is at 8.5 and the shadow covers 7
    // to 10.
    TiledSurface("BulwarkShade", deck.transform(), shade, false)
        ->transform()
        ->SetLocalPosition(side + Vector3(0.f, shade["height"].Float(), -reach * 0.5f));
    const ContentNode rigging = scene["rigging"];
    TiledSurface("Rigging", deck.transform(), rigging, false)
        ->transform()
        ->SetLocalPosition(ContentValues::Vec3(rigging["position"]));
    int index = 0;
    for (const ContentNode& prop : scene["props"].Items()) BuildProp(prop, index++, deck.transform());

    const ContentNode q = scene["quarterdeck"];
    GameObject* quarterdeck = TiledSurface("Quarterdeck", deck.transform(), q, false);
    // Hidden until the last line is known; the listener below moves it there and shows it.
    quarterdeck->SetActive(false);
    const ContentNode barrier = scene["barrier"];
    const std::string barrierPicture = barrier["picture"].String();
    const float barrierScale = barrier["scale"].Float();
    const float span = barrier["width"].Float();
    const float depth = ContentValues::Vec2(q["size"]).y;
    const float raise = q["height"].Float();
    const ContentNode rope = d["rope"];
    const float lift = rope["height"].Float();
    Ref<PirateManager> rules(&manager);
    Ref<Transform> parent(deck.transform());
    Ref<GameObject> edge(quarterdeck);
    // The lines have no points while the scene is being built, so this part waits for the grid.
    // Everything is captured by value because the local variables are gone by the time it runs.
    manager.onGridLaid.AddWiredListener(Ref<Object>(&manager), [=] {
        const PirateManager::GridManager* grid = rules ? rules->CurrentGrid() : nullptr;
        if (!grid || grid->lines.empty() || !parent) return;
        // Stops one short: the last line gets the quarterdeck and its barrier instead of a rope.
        for (size_t i = 0; i + 1 < grid->lines.size(); ++i) {
            const GridLine& line = grid->lines[i];
            const Vector3 along = line.end - line.start;
            GameObject* strip = TiledSurface("Rope" + std::to_string(i + 1), parent.Get(), rope, false);
            // Along the line, past both of its ends.
            strip->transform()->SetLocalEulerAngles({0.f, glm::degrees(std::atan2(-along.z, along.x)), 0.f});
            // The strip is centred on its origin, so it goes to the middle of the line, lifted
            // clear of the planks.
            strip->transform()->SetLocalPosition((line.start + line.end) * 0.5f + Vector3(0.f, lift, 0.f));
        }
        // The quarterdeck lies on the camera's side of the last line, its painted edge along it.
        const GridLine& goal = grid->lines.back();
        const Vector3 middle = (goal.start + goal.end) * 0.5f;
        if (edge) {
            // Moved by half its depth so that the far edge meets the line: with a depth of 6 the
            // centre lies 3 units nearer the camera.
            edge->transform()->SetLocalPosition(middle + Vector3(0.f, raise, -depth * 0.5f));
            edge->SetActive(true);
        }
        const Vector3 along = goal.end - goal.start;
        const float length = glm::length(along);
        // Both ends fall on one point when neither projection met the deck; the division below
        // would then give NaN.
        if (length <= 0.f) return;
        const Vector3 step = along / length * span;
        // Enough pieces to cover the line, plus two so that it runs past both ends. A length of 10
        // with a span of 3 gives 4 + 2 = 6 pieces. The span divides, so it must be above zero.
        const int posts = int(std::ceil(length / span)) + 2;
        for (int k = 0; k < posts; ++k) {
            GameObject* piece = LevelPieces::Picture("Barrier" + std::to_string(k + 1), parent.Get(), barrierPicture,
                                                     barrierScale);
            // Counting from -1 puts the first piece one span before the start: in that example
            // they stand at -3, 0, 3, 6, 9 and 12 along a line from 0 to 10.
            piece->transform()->SetLocalPosition(goal.start + step * float(k - 1) + Vector3(0.f, raise, 0.f));
            Lean(*piece, barrier);
        }
    });
}

}  // namespace

void CheckPirateData() {
    // The data read is thrown away; only a failure while reading it matters.
    LevelPieces::CheckThrowingLevel(Level::PIRATE, [](const MissionSetup& setup) { ReadPirate(setup); });
}

void BuildPirateScene(Scene& scene) {
    Scene::BuildScope scope;
    const MissionSetup setup = MissionSetup::Of(Level::PIRATE);
    const ContentNode root = setup.root();
    // Comes before the first object is created, so a value rejected here leaves no half-built
    // scene behind.
    const PirateData data = ReadPirate(setup);
    const ContentNode sceneData = root["scene"];
    AddLevelAudio(Level::PIRATE);

    GameObject* controller = GameObject::Create("PirateManager");
    auto* manager = controller->AddComponent<PirateManager>();
    controller->AddComponent<NavigationManager>();
    if (setup.authored) manager->practiceMission = setup.mission;
    manager->luckyCardBonusValue = data.luckyCardBonus;

    // The camera first, then the deck the lines are laid on (the manager lays them when it starts).
    Camera* camera = LevelPieces::ThrowingStage(scene, root, *manager);
    const ContentNode deckData = sceneData["deck"];
    GameObject* deck = scene.CreateGameObject("Deck");
    // The grids' `projectionGrid` mask names this same layer; change both together.
    deck->SetLayer(Layers::ProjectionPlane);
    deck->transform()->SetPosition(ContentValues::Vec3(deckData["position"]));
    // This box is the surface the lines are projected on, so its position and size decide where
    // they come to lie.
    auto* deckBox = deck->AddComponent<BoxCollider>();
    deckBox->SetSize(ContentValues::Vec3(deckData["size"]));
    deckBox->SetTrigger(true);  // kunai fly through it

    // Can run before any grid exists, because the parts that follow the lines are only registered
    // here and made later.
    BuildShip(sceneData, *deck, *manager);

    auto* power = scene.CreateGameObject("SlowKunai")->AddComponent<SlowKunai>();
    const ContentNode p = sceneData["power"];
    power->gameplayManager = manager;
    power->reloadTime = data.reloadTime;
    power->playingTime = data.playingTime;
    power->reloadOnStop = true;
    power->playingDecrementalDisplay = true;
    power->_timeSpeed = p["timeSpeed"].Float();
    power->_acceleration = p["acceleration"].Float();
    power->blurValue = p["blurValue"].Float();
    power->spacing = p["spacing"].Int(1, 16);
    power->color = ContentValues::ColorOf(p["color"]);
    manager->slowKunai = Ref<SlowKunai>(power);
    const std::string powerSound = p["sound"].String();
    power->onPlay.AddWiredListener(Ref<Object>(power), [powerSound] { Play(powerSound, 1.f); });

    auto* swipe = scene.CreateGameObject("KunaiSwipe")->AddComponent<KunaiSwipeGestureManager>();
    const ContentNode s = sceneData["swipe"];
    swipe->projectionCamera = camera;
    swipe->startSwipeLine = ContentValues::Vec2(s["startSwipeLine"]);
    swipe->endSwipeLine = ContentValues::Vec2(s["endSwipeLine"]);
    swipe->timeBetweenThrow = data.timeBetweenThrow;
    swipe->multiplyVelocity = s["multiplyVelocity"].Float();
    swipe->maxSwipe = s["maxSwipe"].Int(1, 10);
    swipe->activeHelper = data.activeHelper;

    // Built after the power, which its button is given, and before the grids, whose countdowns
    // hang below `hud.root`.
    const MissionHud hud = MissionHud::Build(*manager, data.time, sceneData["remarkSeconds"].Float(), data.tutorial,
                                             {power, p["picture"].String()});
    // The manager switches these off together with the power when `CurrentPlayerFavoursWeapon` is
    // false.
    manager->powerButtons = {Ref<GameObject>(hud.powerButton)};
    manager->counter = Ref<CounterInterface>(hud.counter);

    // Shared by all grids so that each pirate of the mission gets a number of its own.
    int pirates = 0;
    for (const PirateGridData& g : data.grids)
        manager->grids.push_back(BuildGrid(sceneData, data, g, pirates, deck->transform(), hud.root, *manager));
    manager->_simulatedThrow = data.simulatedThrow;
    // The swipe is at hand, so it is told directly; the manager's `SimulatedThrow` setter would
    // look it up through its static instance.
    swipe->GenerateSwipe(data.simulatedThrow);

    auto* difficulty = controller->AddComponent<PirateDifficulty>();
    difficulty->gamePlayManager = manager;
    // Has to follow the building of the grids. It gathers the movers of all of them, since the one
    // to be played is not drawn yet.
    for (const PirateManager::GridManager& grid : manager->grids)
        for (const PirateManager::GridTarget& target : grid.targets)
            difficulty->_pirates.emplace_back(target.gridMovement.Get());
    // One speed per mode, in the order `PirateDifficulty::Apply` indexes them, with the same
    // limits `ReadPirate` checks.
    difficulty->_speed =
        setup.EveryMode([](const MissionSetup& m) { return m.PerMode(m.section["speed"], 0.1f, 20.f); });
    setup.ModeTables(*difficulty, setup.section["rules"], setup.section["time"]);
}

}  // namespace veka
