/*
 * Builds the footbridge's bow mission from its level data, and checks that data. The shared bow
 * builder runs before the rest, because it returns the world transform that decor, ring, fixed
 * targets and hourglass hang from, and the counter whose maximum is set once the targets exist.
 * The manager receives the targets and hears of their deaths through OutOfPlay, while the
 * hourglass goes to the difficulty together with its seconds per mode. A content error raised on
 * the way is caught and logged instead of leaving the builder.
 */
#include "levels/passerelle/PasserelleScene.h"

#include <algorithm>
#include <string>

#include "effects/Basic3DRotate.h"
#include "effects/KeepStartRotate.h"
#include "kit/ButtonState.h"
#include "kit/LayoutFile.h"
#include "kit/SceneKit.h"
#include "levels/passerelle/PasserelleDifficulty.h"
#include "levels/passerelle/PasserelleManager.h"
#include "levels/shared/BowScene.h"
#include "levels/shared/LevelPieces.h"
#include "levels/shared/MissionSetup.h"
#include "mission/CounterInterface.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Log.h"
#include "services/SceneAudio.h"
#include "targets/AddTimeOnHit.h"
#include "targets/ImpactScore.h"
#include "targets/ScriptedPath.h"
#include "targets/TargetLife.h"
#include "throwing/ContentValues.h"

namespace veka {

namespace {
// Upper limit for both the number of ring targets and the number of them in play.
constexpr int kMaxRing = 32;

// Makes a target's death reach UnavailableTarget. It is called for the targets that the counter's
// maximum includes, so the two choices must stay in step.
void OutOfPlay(TargetLife* target, PasserelleManager* manager) {
    Ref<PasserelleManager> m(manager);
    target->OnDead.AddWiredListener(Ref<Object>(manager), [m, t = Ref<Target>(target)] {
        if (m && t) m->UnavailableTarget(t.Get());
    });
}

// The animation bobs a child, so that the authored place stays where it is.
ImpactScore* BuildHourglass(Transform* world, const ContentNode& node) {
    GameObject* place = GameObject::Create("Hourglass", world);
    place->transform()->SetLocalPosition(ContentValues::Vec3(node["position"]));
    GameObject* go = GameObject::Create("Bob", place->transform());
    go->SetLayer(Layers::Target);
    go->SetTag("Wood");
    const float size = node["size"].Float();
    // The box is narrower than it is high: a size of 2 gives 1.2 by 2.
    go->AddComponent<BoxCollider>()->SetSize({size * 0.6f, size, 0.2f});
    GameObject* picture = GameObject::Create("Picture", go->transform());
    // The picture scales in step with the box: a size of 2.56 gives scale 1, and 1.28 gives 0.5.
    picture->transform()->SetLocalScale(Vector3(size / 2.56f, size / 2.56f, 1.f));
    picture->AddComponent<SpriteRenderer>()->SetSprite("Pictures/Targets/hourglass");
    go->AddComponent<Animator>()->SetController(node["animator"].String());
    // Its seconds are the mode's, set by the difficulty.
    go->AddComponent<AddTimeOnHit>();
    auto* score = go->AddComponent<ImpactScore>();
    // Struck, it turns over, as an hourglass whose sand starts again.
    if (node.Has("flipSpeed")) {
        // The turn is put on the picture alone, so the collider and the animated bob on its parent
        // are not turned with it.
        auto* flip = picture->AddComponent<Basic3DRotate>();
        flip->_axis = Math::Axis::Z;
        flip->_speed = ContentValues::Float(node["flipSpeed"], 0.1f, 20.f);
        score->OnTrigger.AddWiredListener(Ref<Object>(flip), [f = Ref<Basic3DRotate>(flip)](Transform*) {
            if (f) f->Turn(180.f);
        });
    }
    return score;
}

// Pictures hung from a turning piece of decor (lanterns on the sails' tips): each hook keeps its start
// rotation, so the picture under it hangs straight down while the hook goes round.
void HangFrom(Transform& piece, const ContentNode& node, int order) {
    // Read ahead of the loop, so a bad value is refused even when the list of points is empty.
    const std::string picture = node["picture"].String();
    const float scale = ContentValues::Float(node["scale"], 0.01f, 10.f);
    const float drop = ContentValues::Float(node["drop"], 0.f, 10.f);
    int index = 0;
    for (const ContentNode& at : node["points"].Items()) {
        GameObject* hook = GameObject::Create("Hook" + std::to_string(++index), &piece);
        // The point is in the piece's own space and takes on its scale: on a piece scaled by 2, a
        // point 1.5 from the centre lies 3 away.
        hook->transform()->SetLocalPosition(ContentValues::Vec3(at));
        hook->AddComponent<KeepStartRotate>();
        GameObject* hung = LevelPieces::Picture("Hung", hook->transform(), picture, scale);
        hung->transform()->SetLocalPosition({0.f, -drop, 0.f});
        // One step above the piece, so the hung picture is drawn over it: order 3 gives 4.
        if (auto* sprite = hung->GetComponentInChildren<SpriteRenderer>()) sprite->sortingOrder = order + 1;
    }
}

// Order, hanging pictures and animator are optional. The hanging pictures derive their order from
// the piece's, so sortingOrder must be set before HangFrom is called.
void BuildDecor(Transform* world, const ContentNode& list) {
    for (const ContentNode& d : list.Items()) {
        GameObject* go = GameObject::Create(d["name"].String(), world);
        go->transform()->SetLocalPosition(ContentValues::Vec3(d["position"]));
        go->transform()->SetLocalScale(Vector3(d["scale"].Float()));
        auto* sprite = go->AddComponent<SpriteRenderer>();
        sprite->SetSprite(d["picture"].String());
        sprite->sortingOrder = d.Int("order", 0);
        if (d.Has("hanging")) HangFrom(*go->transform(), d["hanging"], sprite->sortingOrder);
        if (d.Has("animator")) go->AddComponent<Animator>()->SetController(d["animator"].String());
    }
}
}  // namespace

void BuildPasserelleScene(Scene& scene) {
    Scene::BuildScope scope;
    try {
        const MissionSetup setup = MissionSetup::Of(Level::PASSERELLE);
        // Without an authored mission there is no section to build from, so this returns before an
        // object is created.
        if (!setup.authored) {
            Log::Error("No footbridge mission in the competitions: the scene stays empty");
            return;
        }
        const ContentNode root = setup.root();
        const ContentNode& variant = setup.section;
        AddSceneAudio();
        GameObject* controller = GameObject::Create("PasserelleManager");
        auto* manager = controller->AddComponent<PasserelleManager>();
        auto* difficulty = controller->AddComponent<PasserelleDifficulty>();
        const BowRig rig = BuildBowMission(scene, *manager, *difficulty, manager->bow, setup);
        manager->_counterTargets = Ref<CounterInterface>(rig.counter);
        BuildDecor(rig.world, root["decor"]);

        const ContentNode ring = variant["ring"];
        // May differ from the ring's count: targets beyond this number are still built, but are
        // not in play.
        manager->_amountTargetRail = ring["amountTargetRail"].Int(0, kMaxRing);
        manager->_secondBetweenInvokeTarget = ring["secondBetweenInvokeTarget"].Float();
        const float speed = setup.PerMode(ring["speed"]).Float();
        const float diameter = ring["diameter"].Float();
        GameObject* bridge = GameObject::Create("Ring", rig.world);
        bridge->transform()->SetLocalPosition(ContentValues::Vec3(ring["position"]));
        const int count = ring["count"].Int(0, kMaxRing);
        for (int i = 0; i < count; ++i) {
            // Ring targets all get the same place, the ring's origin; each has its own animator
            // and ScriptedPath for its movement.
            TargetLife* t = BuildArcheryTarget(bridge->transform(), "RingTarget" + std::to_string(i + 1), Vector3(0),
                                               diameter, "Pictures/Targets/archery_target");
            auto* animator = t->gameObject()->AddComponent<Animator>();
            animator->SetController(ring["animator"].String());
            t->animator = Ref<Animator>(animator);
            // The footbridge's pace is the mode's; the level's difficulty tunes only the hourglass.
            t->gameObject()->AddComponent<ScriptedPath>()->SetSpeed(speed);
            t->state = Ref<ButtonState>(t->gameObject()->AddComponent<ButtonState>());
            // The manager addresses ring targets by index, so they must be added in order. The
            // targets list takes the fixed ones as well.
            manager->_poolTarget.emplace_back(t);
            manager->targets.emplace_back(t);
            // With 12 targets in the ring and 10 in play, the last two get neither the death
            // listener nor the miss.
            if (i < manager->_amountTargetRail) {
                OutOfPlay(t, manager);
                MissWhenItGoesPast(*t, *manager);
            }
        }
        int index = 0;
        // Fixed targets hang from the world instead of the ring, are all in play, and stay out of
        // _poolTarget.
        for (const ContentNode& f : variant["fixed"].Items()) {
            TargetLife* t = BuildArcheryTarget(rig.world, "FixedTarget" + std::to_string(++index),
                                               ContentValues::Vec3(f["position"]), f["diameter"].Float(),
                                               "Pictures/Targets/archery_target");
            manager->targets.emplace_back(t);
            OutOfPlay(t, manager);
        }
        // Ring targets in play plus the fixed ones. The targets list holds both kinds, so taking
        // the ring's count away leaves the fixed: 12 in the ring, 10 in play and 3 fixed give 10 +
        // 15 - 12 = 13. It must follow both loops. The hourglass is not in the list and does not
        // count.
        rig.counter->maxValue = std::min(count, manager->_amountTargetRail) + int(manager->targets.size()) - count;
        const ContentNode hourglass = variant["hourglass"];
        difficulty->sablierImpact = Ref<ImpactScore>(BuildHourglass(rig.world, hourglass));
        // The position in this list is the mode's number, so the order in the data matters; the
        // difficulty ignores a mode past its end.
        for (const ContentNode& b : hourglass["bonusTimes"].Items()) difficulty->bonusTimes.push_back(b.Float());

        // The loop sounds are read from the file's root, not from the mission's section.
        const ContentNode sounds = root["loops"];
        manager->pathLoopRail = sounds["rail"].String();
        manager->volumeRail = sounds["volumeRail"].Float();
        manager->pathLoopMoulin = sounds["moulin"].String();
        manager->volumeMoulin = sounds["volumeMoulin"].Float();
    } catch (const ContentError& e) {
        Log::Error(std::string("The footbridge is not built: ") + e.what());
    }
}

void CheckPasserelleLevel() {
    CheckBowLayout();
    LevelPieces::CheckBounds("levels/passerelle.json");
    // The builder reads these three parts without asking whether they exist, so a section lacking
    // one is refused here.
    MissionSetup::CheckSections(Level::PASSERELLE, [](const MissionSetup& setup) {
        for (const char* key : {"ring", "fixed", "hourglass"})
            if (!setup.section.Has(key)) setup.section[key].Fail("the mission's " + std::string(key));
    });
}

}  // namespace veka
