/*
 * Adds an optional guard who walks the courtyard around the crates and carries a time bonus for
 * his death. Check reads the patrol's values for every mode without creating anything. Build lays
 * out the walkable ground first and gives up without a guard if that fails. It then wires his
 * body, hit box and waypoints, and leaves him switched off until a delayed call on the mission
 * brings him in.
 */
#include "levels/otage/OtagePatrol.h"

#include <string>

#include "kit/SceneKit.h"
#include "levels/shared/LevelPieces.h"
#include "mission/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/ContentFile.h"
#include "platform/services/Log.h"
#include "targets/ImpactScore.h"
#include "targets/TargetBonusTime.h"
#include "targets/TargetMovement.h"
#include "throwing/ContentValues.h"

namespace veka {

namespace {
float Speed(const ContentNode& patrol, DifficultyMode mode) {
    return ContentValues::Float(SceneKit::PerMode(patrol["speed"], mode), 0.f, 20.f);
}
}  // namespace

void OtagePatrol::Check(const ContentNode& patrol) {
    // The results are dropped: each read is there for the error a bad value raises. The speed can
    // differ by mode, so all three are tried.
    for (int m = 0; m < 3; ++m) (void)Speed(patrol, DifficultyMode(m));
    (void)patrol["picture"].String();
    (void)patrol["scale"].Float();
    (void)ContentValues::Vec3(patrol["hitSize"]);
    (void)ContentValues::Vec2(patrol["ground"]["min"]);
    (void)ContentValues::Vec2(patrol["ground"]["max"]);
    (void)ContentValues::Float(patrol["bonusTime"], 0.f, 60.f);
    (void)patrol.String("bonusCommentary", "");
    (void)ContentValues::Float(patrol["startDelay"], 0.f, 60.f);
    // Build starts the guard at route.front(), which needs a non-empty list.
    if (patrol["route"].size() < 1) patrol["route"].Fail("at least one waypoint");
    for (const ContentNode& w : patrol["route"].Items()) (void)ContentValues::Vec3(w);
}

void OtagePatrol::Build(Scene& scene, const ContentNode& patrol, const ContentNode& cover,
                        const std::vector<Vector3>& spots, DifficultyMode mode, GameplayManager& mission) {
    const float speed = Speed(patrol, mode);
    // A speed of 0 is how a mode goes without the patrol.
    if (speed <= 0.f) return;

    // The courtyard's ground, with every crate a block to walk round.
    NavMeshGeometry ground;
    ground.AddFloor(ContentValues::Vec2(patrol["ground"]["min"]), ContentValues::Vec2(patrol["ground"]["max"]), 0.f);
    const Vector3 crate = ContentValues::Vec3(cover["hitSize"]);
    const float ahead = cover["ahead"].Float();
    // The centre sits at half the crate's height so that the block rests on the floor, and is
    // shifted by `ahead` towards lower z: a spot at z 5 with ahead 1 gives z 4. The crate's width
    // also serves as its depth.
    for (const Vector3& spot : spots)
        ground.AddBlock({spot.x, crate.y / 2.f, spot.z - ahead}, {crate.x, crate.y, crate.x});
    auto* surface = scene.CreateGameObject("Courtyard")->AddComponent<NavMeshSurface>();
    if (!surface->Build(ground)) return;

    const std::vector<ContentNode> route = patrol["route"].Items();
    GameObject* guard = scene.CreateGameObject("Patrol");
    guard->transform()->SetPosition(ContentValues::Vec3(route.front()));
    auto* target = guard->AddComponent<TargetBonusTime>();
    target->target = guard->transform();
    target->gameManager = Ref<GameplayManager>(&mission);
    target->_commentary = mission._commentary;
    target->_bonusTimeOnDeath = ContentValues::Float(patrol["bonusTime"], 0.f, 60.f);
    target->_bonusCommentary = patrol.String("bonusCommentary", target->_bonusCommentary);

    const float scale = patrol["scale"].Float();
    GameObject* body = LevelPieces::Picture("Body", guard->transform(), patrol["picture"].String(), scale);
    // Raises the picture by half its scaled height, so that it stands on the guard's origin rather
    // than being centred there: a sprite 2 high at scale 1.5 goes up 1.5.
    if (auto* look = body->GetComponentInChildren<SpriteRenderer>()) body->transform()->SetLocalPosition({0.f, look->size().y * scale / 2.f, 0.f});
    body->SetLayer(Layers::MajorTarget);
    body->SetTag("Flesh");
    target->triggers.emplace_back(LevelPieces::HitBox(*body, ContentValues::Vec3(patrol["hitSize"])));
    auto* score = body->AddComponent<ImpactScore>();
    score->target = target;
    Ref<TargetBonusTime> self(target);
    // One impact deals the full health at once, wherever it lands on the body.
    score->OnMajorTarget.AddWiredListener(Ref<Object>(target), [self](Transform*) { if (self) self->Hit(self->maxHealth); });
    // A dropped guard leaves the courtyard.
    Ref<GameObject> guardObject(guard);
    target->OnDead.AddWiredListener(Ref<Object>(target), [guardObject] { if (guardObject) guardObject->SetActive(false); });

    auto* walk = guard->AddComponent<TargetMovement>();
    walk->agent = guard->AddComponent<NavMeshAgent>();
    walk->speed = speed;
    // The first point is the starting place set above, so waypoints begin at index 1; a route of
    // one point adds none.
    for (size_t i = 1; i < route.size(); ++i) {
        GameObject* w = scene.CreateGameObject("PatrolWaypoint" + std::to_string(i));
        w->transform()->SetPosition(ContentValues::Vec3(route[i]));
        walk->targets.emplace_back(w->transform());
    }
    // He comes in once the mission has been playing a moment (scaled time: not during the tutorial's pause).
    guard->SetActive(false);
    // The mission runs the delay, as the guard himself is inactive until then; he is switched on
    // before Appear is called on him.
    mission.Invoke([guardObject, self] {
        if (!guardObject) return;
        guardObject->SetActive(true);
        if (self) self->Appear();
    }, ContentValues::Float(patrol["startDelay"], 0.f, 60.f));
}

}  // namespace veka
