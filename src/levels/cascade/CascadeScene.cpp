/*
 * Checks the waterfall's level data and builds its scene: manager and difficulty first, then the
 * bow rig, the pool waves, the moving targets, the rope with its jars, the lucky card's two places
 * and the counter. Each moving target and jar joins the manager's list, and its death is wired to
 * both the manager and the counter. The order matters, because the later parts hang from the rig's
 * world and the counter's total is taken from the finished list.
 */
#include "levels/cascade/CascadeScene.h"

#include <string>

#include "kit/LayoutFile.h"
#include "kit/SceneKit.h"
#include "levels/cascade/CascadeAdaptUI.h"
#include "levels/cascade/CascadeDifficulty.h"
#include "levels/cascade/CascadeManager.h"
#include "levels/cascade/CascadeWaves.h"
#include "levels/cascade/CordeController.h"
#include "levels/cascade/ExplosiveJar.h"
#include "levels/shared/BowScene.h"
#include "levels/shared/LevelPieces.h"
#include "levels/shared/MissionSetup.h"
#include "mission/CounterInterface.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/services/Log.h"
#include "services/SceneAudio.h"
#include "targets/ScriptedPath.h"
#include "targets/TargetLife.h"
#include "throwing/ContentValues.h"

namespace veka {

namespace {

// Reports the target's death to the manager. Both references are tested when the event fires,
// since either object may be gone by then.
void OutOfPlay(TargetLife* target, CascadeManager* manager) {
    Ref<CascadeManager> m(manager);
    target->OnDead.AddWiredListener(Ref<Object>(manager), [m, t = Ref<Target>(target)] {
        if (m && t) m->UnavailableTarget(t.Get());
    });
}

// Keeps the file's order, because CascadeDifficulty uses a value's position in the list as the
// mode number.
std::vector<float> Floats(const ContentNode& list) {
    std::vector<float> out;
    for (const ContentNode& n : list.Items()) out.push_back(n.Float());
    return out;
}

/// A moving target: an anchor at its place, the target on it moved by its animator from `start` (0..1).
TargetLife* MovingTarget(Transform* world, const std::string& name, const ContentNode& node, const std::string& picture) {
    GameObject* anchor = GameObject::Create(name + "Anchor", world);
    anchor->transform()->SetLocalPosition(ContentValues::Vec3(node["position"]));
    // The target sits at zero under its anchor, so one animation can serve targets at different
    // places.
    TargetLife* t = BuildArcheryTarget(anchor->transform(), name, Vector3(0), node["diameter"].Float(), picture);
    auto* animator = t->gameObject()->AddComponent<Animator>();
    animator->SetController(node["animator"].String());
    animator->Play(node.String("state", "Move"), 0, node.Float("start", 0.f));
    t->animator = Ref<Animator>(animator);
    // The path shares the target's animator: the difficulty later changes the speed through this
    // component, not through the animator itself.
    t->gameObject()->AddComponent<ScriptedPath>()->animator = Ref<Animator>(animator);
    t->gameObject()->SetActive(node.Bool("active", true));
    return t;
}
}  // namespace

void CheckCascadeLevel() {
    CheckBowLayout();
    LevelPieces::CheckBounds("levels/cascade.json");
    MissionSetup::CheckSections(Level::CASCADE, [](const MissionSetup& setup) {
        // A missing key is failed on its own node, with the key's name in the message.
        for (const char* key : {"targets", "targetsSpeed", "rope"})
            if (!setup.section.Has(key)) setup.section[key].Fail("the mission's " + std::string(key));
    });
}

void BuildCascadeScene(Scene& scene) {
    Scene::BuildScope scope;
    try {
        const MissionSetup setup = MissionSetup::Of(Level::CASCADE);
        // Leaves before any object is created, so a competition without this mission gets no
        // half-built level.
        if (!setup.authored) {
            Log::Error("No waterfall mission in the competitions: the scene stays empty");
            return;
        }
        const ContentNode root = setup.root();
        const ContentNode& variant = setup.section;
        AddSceneAudio();
        GameObject* controller = GameObject::Create("CascadeManager");
        auto* manager = controller->AddComponent<CascadeManager>();
        auto* difficulty = controller->AddComponent<CascadeDifficulty>();
        // The rig builder takes the manager, its bow and the difficulty by reference, so these
        // components have to exist before this call.
        const BowRig rig = BuildBowMission(scene, *manager, *difficulty, manager->bow, setup);
        // The waves are optional and belong to the whole file, while targets and rope come from
        // the mission's own section.
        if (root.Has("poolWaves")) CascadeWaves::Build(root["poolWaves"], rig.world);

        int index = 0;
        for (const ContentNode& node : variant["targets"].Items()) {
            TargetLife* t = MovingTarget(rig.world, "Target" + std::to_string(++index), node, "Pictures/Targets/archery_target");
            manager->targets.emplace_back(t);
            difficulty->targetsAnimation.emplace_back(t->GetComponent<ScriptedPath>());
            OutOfPlay(t, manager);
            // Wired for the moving targets alone; the jars on the rope do not get it.
            MissWhenItGoesPast(*t, *manager);
        }
        difficulty->targetsSpeed = Floats(variant["targetsSpeed"]);

        // The rope across the fall, its middle swinging, the jars hanging from it.
        const ContentNode rope = variant["rope"];
        GameObject* ropeObject = GameObject::Create("Corde", rig.world);
        auto* line = ropeObject->AddComponent<LineRenderer>();
        line->startWidth = line->endWidth = rope["width"].Float();
        line->colorGradient = Gradient(ContentValues::ColorOf(rope["color"]), ContentValues::ColorOf(rope["color"]));
        auto* corde = ropeObject->AddComponent<CordeController>();
        const ContentNode points = rope["points"];
        line->SetPositionCount(int(points.size()));
        // Stays null when the file lists no rope points, and then the swing and both jars are
        // skipped.
        GameObject* middle = nullptr;
        for (size_t i = 0; i < points.size(); ++i) {
            GameObject* p = GameObject::Create("CordePoint" + std::to_string(i + 1), rig.world);
            p->transform()->SetLocalPosition(ContentValues::Vec3(points[i]));
            corde->controlerPoints.emplace_back(p->transform());
            // Five points give index 2, the third point; four points give index 2 as well, the one
            // just past the centre.
            if (i == points.size() / 2) middle = p;
        }
        corde->cordeRenderer = Ref<LineRenderer>(line);
        if (middle) {
            GameObject* swing = GameObject::Create("Swing", middle->transform());
            auto* ropeAnimator = swing->AddComponent<Animator>();
            ropeAnimator->SetController(rope["animator"].String());
            auto* ropePath = swing->AddComponent<ScriptedPath>();
            ropePath->animator = Ref<Animator>(ropeAnimator);
            difficulty->cordeAnimation = Ref<ScriptedPath>(ropePath);
            // The swinging child takes the place of the fixed middle point, so the rope's line
            // follows the animation while the point above it keeps the rest position.
            corde->controlerPoints[points.size() / 2] = Ref<Transform>(swing->transform());
            const ContentNode jars = variant["jars"];
            const float jarSize = jars["diameter"].Float();
            const Vector3 hang = ContentValues::Vec3(jars["offset"]);
            // Both jars are built at the same spot under the swing, since the difficulty shows
            // just one of them for a given mode.
            TargetLife* explosive = BuildArcheryTarget(swing->transform(), "ExplosiveJar", hang, jarSize, "Pictures/Targets/jar");
            TargetLife* normal = BuildArcheryTarget(swing->transform(), "NormalJar", hang, jarSize, "Pictures/Targets/vase");
            for (TargetLife* jar : {explosive, normal}) {
                manager->targets.emplace_back(jar);
                OutOfPlay(jar, manager);
            }
            auto* blast = explosive->gameObject()->AddComponent<ExplosiveJar>();
            blast->jar = Ref<TargetLife>(explosive);
            blast->radius = jars["blastRadius"].Float();
            // This is a second listener on the jar's death, beside the one that takes it out of
            // play.
            explosive->OnDead.AddWiredListener(Ref<Object>(blast), [b = Ref<ExplosiveJar>(blast)] {
                if (b) b->Explode();
            });
            difficulty->explosiveJarre = Ref<GameObject>(explosive->gameObject());
            difficulty->normalJarre = Ref<GameObject>(normal->gameObject());
        }
        difficulty->cordeSpeed = Floats(rope["speed"]);
        // The card is looked up by name; when none is found, its placement is skipped and the rest
        // of the build goes on.
        if (GameObject* card = GameObject::Find("LuckyCard")) {
            auto* adapt = card->AddComponent<CascadeAdaptUI>();
            adapt->luckyCardGroup = Ref<RectTransform>(card->GetComponent<RectTransform>());
            const Vector3 phone = ContentValues::Vec3(variant["luckyCardPhone"]);
            const Vector3 tablet = ContentValues::Vec3(variant["luckyCardTablet"]);
            // The file holds three numbers per place, of which the screen position uses x and y.
            adapt->_mobilePositionLuckyCard = {phone.x, phone.y};
            adapt->_tabletPositionLuckyCard = {tablet.x, tablet.y};
        }
        // The counter shows the targets downed of those in play (one of the two jars is).
        rig.counter->maxValue = int(manager->targets.size()) - (middle ? 1 : 0);
        // The total above leaves out one jar: six moving targets and two jars make eight entries
        // but a maximum of seven. With no rope points there are no jars, so nothing is taken off.
        Ref<CounterInterface> counter(rig.counter);
        for (const Ref<Component>& c : manager->targets)
            if (auto* t = dynamic_cast<Target*>(c.Get()))
                t->OnDead.AddWiredListener(Ref<Object>(rig.counter), [counter] {
                    // Each death adds one to the value the counter holds at that moment, so the
                    // order in which targets fall does not matter.
                    if (counter) counter->CurrentValue(counter->CurrentValue() + 1);
                });
    } catch (const ContentError& e) {
        Log::Error(std::string("The waterfall is not built: ") + e.what());
    }
}

}  // namespace veka
