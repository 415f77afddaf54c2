/*
 * Builds the mine-cart level and writes the animation that drives it. The cart and the camera rig
 * stay near the origin while the track, carrying targets, ropes, scenery and sleepers, slides to
 * the left. PassingMoments turns target positions into times, and RideLength and RideController
 * build on them, so key frames, clip length and the stretch of sleepers agree. At run time the
 * clip calls the manager by function name, while dying targets raise the counter through
 * listeners.
 */
#include "levels/wagonnet/WagonnetScene.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "kit/LayoutFile.h"
#include "levels/shared/SwordScene.h"
#include "levels/wagonnet/WagonnetDifficulty.h"
#include "levels/wagonnet/WagonnetManager.h"
#include "levels/shared/LevelPieces.h"
#include "levels/wagonnet/WagonnetRope.h"
#include "mission/CounterInterface.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/services/Log.h"
#include "platform/ui/Text.h"
#include "kit/SceneKit.h"
#include "powers/DoubleSword.h"
#include "targets/Target.h"
#include "targets/HitBehaviours.h"
#include "targets/TargetCutting.h"
#include "throwing/ContentValues.h"

namespace veka {

namespace {


// Up to six significant digits without trailing zeros, so 0.50 becomes 0.5 and 2.0 becomes 2, both
// valid numbers in the controller's text.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(value));
    return text;
}

std::vector<float> PassingMoments(const ContentNode& ride) {
    const float speed = ContentValues::Float(ride["speed"], 0.1f, 100.f);
    const float passX = ContentValues::Float(ride["passX"], -100.f, 100.f);
    std::vector<float> passes;
    for (const ContentNode& t : ride["targets"].Items()) {
        const float x = ContentValues::Vec3(t["position"]).x;
        // The time is the distance to the passing point divided by the speed: a target at x 14
        // with passX -6 and speed 4 passes after 5 seconds. One that starts beyond the point gets
        // 0 instead of a negative time.
        passes.push_back(std::max(0.f, (x - passX) / speed));
    }
    // Targets are expected in ride order: the passing moments follow the order of the list.
    std::sort(passes.begin(), passes.end());
    return passes;
}

float RideLength(const ContentNode& ride) {
    const std::vector<float> passes = PassingMoments(ride);
    // The times are sorted, so the last is the latest. A last pass at 5 seconds with endAfter 3
    // makes a ride of 8; without targets, endAfter alone is the length.
    return (passes.empty() ? 0.f : passes.back()) + ContentValues::Float(ride["endAfter"], 0.f, 60.f);
}

void BuildScenery(const ContentNode& list, Transform* track, int order) {
    for (const ContentNode& s : list.Items()) {
        GameObject* go = GameObject::Create("Scenery", track);
        go->transform()->SetLocalPosition(ContentValues::Vec3(s["position"]));
        auto* look = go->AddComponent<SpriteRenderer>();
        look->SetSprite(s["picture"].String());
        // An entry's own order wins over the one passed in for the whole list.
        look->sortingOrder = s.Int("order", order);
        const float height = ContentValues::Float(s["height"], 0.05f, 50.f);
        // A sprite of zero height keeps its scale, so there is no division by zero.
        if (look->size().y > 0.f) {
            const float k = height / look->size().y;
            go->transform()->SetLocalScale({k, k, 1.f});
        }
    }
}

/// A plain picture one world unit square, in `color`.
std::shared_ptr<Sprite> Plain(const Color& color) {
    auto texture = std::make_shared<Texture>(4, 4);
    texture->Fill(color);
    // Four pixels at four pixels per unit make one unit, so a scale set on the object is directly
    // its size in world units.
    return Sprite::Create(texture, {0, 0, -1, -1}, {0.5f, 0.5f}, 4.f);
}

/// The rails under the cart (still: they look the same everywhere) and the sleepers on the track, which
/// roll past with it over `length` world units.
void BuildRails(const ContentNode& rails, Transform* ride, Transform* track, float length) {
    const float y = ContentValues::Float(rails["y"], -50.f, 50.f);
    const float spacing = ContentValues::Float(rails["sleeperSpacing"], 0.2f, 10.f);
    const Vector2 sleeper = ContentValues::Vec2(rails["sleeperSize"]);
    // One sprite is shared by the whole row of sleepers.
    const auto wood = Plain(ContentValues::ColorOf(rails["sleeperColor"]));
    // The row starts left of the origin, so the ride does not open on bare ground. With spacing 2
    // and length 30 it runs from -12 to 28, which is 21 sleepers. The lower limit on spacing keeps
    // the loop advancing.
    for (float x = -12.f; x < length; x += spacing) {
        GameObject* go = GameObject::Create("Sleeper", track);
        // Lowered by half its height, a sleeper has its top edge at the rail's y.
        go->transform()->SetLocalPosition({x, y - 0.5f * sleeper.y, 0.f});
        go->transform()->SetLocalScale({sleeper.x, sleeper.y, 1.f});
        auto* look = go->AddComponent<SpriteRenderer>();
        look->sprite = wood;
        // Sleepers at 26, the rail at 28 and the cart at 30 are drawn in that order, the cart on
        // top.
        look->sortingOrder = 26;
    }
    // Parented to the ride and not to the track, the rail stands still, spanning x from -20 to 20.
    GameObject* rail = GameObject::Create("Rail", ride);
    rail->transform()->SetPosition({0.f, y, 0.f});
    rail->transform()->SetLocalScale({40.f, ContentValues::Float(rails["railWidth"], 0.01f, 2.f), 1.f});
    auto* steel = rail->AddComponent<SpriteRenderer>();
    steel->sprite = Plain(ContentValues::ColorOf(rails["railColor"]));
    steel->sortingOrder = 28;
}

void Build(Scene& scene) {
    Scene::BuildScope scope;
    GameObject* ride = GameObject::Create("Ride");
    // The animator is later added to this same object, beside the manager whose methods the key
    // frames call.
    auto* manager = ride->AddComponent<WagonnetManager>();
    SwordScene s = BuildSwordScene(scene, *manager, MissionSetup::Of(Level::WAGONNET));
    const ContentNode root = s.setup.root();
    const ContentNode& v = s.setup.section;
    const ContentNode r = v["ride"];

    // The clips find what they move by the paths Track, Cart/Body and CameraRig, so renaming one
    // of these objects means changing RideController too.
    GameObject* track = GameObject::Create("Track", ride->transform());
    BuildScenery(v["scenery"], track->transform(), -50);
    const ContentNode kinds = root["targets"];
    const ContentNode cut = root["cut"];
    std::vector<Ref<Component>> targets;
    int index = 0;
    for (const ContentNode& t : r["targets"].Items()) {
        const ContentNode kind = kinds[t["kind"].String()];
        TargetCutting* target = BuildCutTarget("Target" + std::to_string(++index), kind, cut, track->transform(), *manager);
        // This is the position from which PassingMoments works out the key frame, so the target
        // must sit directly on the track.
        target->transform()->SetLocalPosition(ContentValues::Vec3(t["position"]));
        // Gone past, or its halves fallen: it leaves the track.
        Ref<GameObject> look(target->gameObject());
        target->OnDisappear.AddWiredListener(Ref<Object>(target), [look] { if (look) look->SetActive(false); });
        target->Appear();
        targets.emplace_back(target);
    }
    // The local list is moved from here, so the code below reads the targets back from the
    // manager.
    manager->Targets(std::move(targets));
    // Ropes are optional and stay out of the target list: they change neither the counter's
    // maximum nor the share of cuts needed to win.
    if (r.Has("ropes")) {
        const std::vector<ContentNode> ropes = r["ropes"].Items();
        for (size_t i = 0; i < ropes.size(); ++i) WagonnetRope::Build(ropes[i], int(i), track->transform());
    }

    // The cart stays in front of the camera on its rails while the track, sleepers and all, rolls past it;
    // its body rumbles on the joints (the ride's animation).
    const ContentNode c = root["cart"];
    GameObject* cart = GameObject::Create("Cart", ride->transform());
    cart->transform()->SetPosition(ContentValues::Vec3(c["position"]));
    // The rumble overwrites the body's local position around zero, so the cart above it holds the
    // place given in the content.
    GameObject* body = GameObject::Create("Body", cart->transform());
    auto* cartLook = body->AddComponent<SpriteRenderer>();
    cartLook->SetSprite(c["picture"].String());
    cartLook->sortingOrder = 30;
    if (cartLook->size().y > 0.f) {
        const float k = ContentValues::Float(c["height"], 0.1f, 20.f) / cartLook->size().y;
        body->transform()->SetLocalScale({k, k, 1.f});
    }
    // The row must reach as far as the track rolls, plus 20. At speed 4 for 8 seconds it ends near
    // x 52, which has come to 20 when the ride stops, level with the rail's right end.
    BuildRails(root["rails"], ride->transform(), track->transform(), ContentValues::Float(r["speed"], 0.1f, 100.f) *
                                                                         RideLength(r) + 20.f);
    // The camera rides along: the ride's animation sways its rig.
    GameObject* rig = GameObject::Create("CameraRig", ride->transform());
    // The sway is written to the rig, which leaves the camera's own placement inside it alone.
    s.camera->transform()->SetParent(rig->transform(), true);
    // The market's end-line arrow belongs to the other sword level.
    if (GameObject* arrow = s.hud->Object("Arrow")) arrow->SetActive(false);

    auto* animator = ride->AddComponent<Animator>();
    // The controller comes from the same ride entry as the targets and sleepers, so timing and
    // positions cannot drift apart.
    animator->SetController(AnimatorController::Parse(RideController(r), s.setup.root().file()));
    manager->_SceneAnimator = animator;
    manager->doubleSword = s.doubleSword;
    manager->pathLoopRail = root["loopRail"].String();
    manager->volume = ContentValues::Float(root["loopVolume"], 0.f, 1.f);
    manager->_cutShareToWin = ContentValues::Float(r["cutShareToWin"], 0.f, 1.f);

    auto* counter = s.hud->Object("Counter")->AddComponent<CounterInterface>();
    counter->valueText = Ref<Text>(s.hud->Label("Counter"));
    // Read after the targets were handed over, otherwise the maximum would be zero.
    counter->MaxValue(int32_t(manager->Targets().size()));
    Ref<CounterInterface> cuts(counter);
    // The counter goes up when a target dies, and EndRide tests the same condition, so the display
    // and the result count alike.
    for (const Ref<Component>& t : manager->Targets())
        if (auto* target = dynamic_cast<Target*>(t.Get()))
            target->OnDead.AddWiredListener(Ref<Object>(counter), [cuts] {
                if (cuts) cuts->CurrentValue(cuts->CurrentValue() + 1);
            });

    auto* difficulty = ride->AddComponent<WagonnetDifficulty>();
    difficulty->gamePlayManager = manager;
    difficulty->wagonnetManager = manager;
    // These are playback factors: at 2, a ride of 8 seconds takes 4. Key frames speed up with the
    // clip, so their times need no change from mode to mode.
    difficulty->_speedScene = s.setup.EveryMode([&](const MissionSetup& in) { return in.PerMode(v["speedScene"], 0.1f, 5.f); });
}

}  // namespace

// Writes the controller as text with three states: Wait holds the track at its start until the
// Invoke trigger, Ride plays through once, and End holds the final position.
std::string RideController(const ContentNode& ride) {
    const float speed = ContentValues::Float(ride["speed"], 0.1f, 100.f);
    const std::vector<float> passes = PassingMoments(ride);
    const float length = RideLength(ride);
    // At speed 4 for 8 seconds the track ends at x -32. End uses the same figure, so nothing jumps
    // when Ride gives way to it.
    const float distance = length * speed;
    // The cart's body knocks on the rail joints all the way.
    const ContentNode rumble = ride["rumble"];
    const float knock = ContentValues::Float(rumble["height"], 0.f, 1.f);
    const float period = ContentValues::Float(rumble["period"], 0.05f, 5.f);
    std::string bumps = "[0, [0, 0, 0]]";
    // One key per period, lifted on odd knocks and back at zero on even ones: with period 0.5 and
    // height 0.1, the keys are 0.1 at 0.5, 0 at 1 and 0.1 at 1.5. Adding 0.5 before the cut to a
    // whole number rounds to the nearest knock, so small errors in the summed time do not upset
    // the alternation.
    for (float t = period; t < length; t += period)
        bumps += ", [" + Number(t) + ", [0, " + Number(int(t / period + 0.5f) % 2 ? knock : 0.f) + ", 0]]";
    const float sway = ContentValues::Float(rumble["cameraHeight"], 0.f, 1.f);
    const float swayPeriod = ContentValues::Float(rumble["cameraPeriod"], 0.05f, 5.f);
    std::string sways = "[0, [0, 0, 0]]";
    // The same alternation for the camera, but dipping below zero where the cart's body is lifted.
    for (float t = swayPeriod; t < length; t += swayPeriod)
        sways += ", [" + Number(t) + ", [0, " + Number(int(t / swayPeriod + 0.5f) % 2 ? -sway : 0.f) + ", 0]]";
    std::string events;
    // Each passing event carries its own trailing comma and EndRide closes the list without one,
    // so the text stays valid even with no targets.
    for (float t : passes) events += R"({"time": )" + Number(t) + R"(, "function": "NextTargetDisappear"},)";
    // EndRide stands at the clip's very end and last in the list, so the final target has its key
    // frame before the cuts are counted.
    events += R"({"time": )" + Number(length) + R"(, "function": "EndRide"})";
    return R"({"parameters": [{"name": "Invoke", "type": "trigger"}],
  "clips": {
    "Wait": {"length": 0.1, "loop": true, "tracks": [{"path": "Track", "property": "position", "keys": [[0, [0, 0, 0]]]}]},
    "Ride": {"length": )" + Number(length) + R"(, "tracks": [{"path": "Track", "property": "position", "keys": [[0, [0, 0, 0]], [)" +
           Number(length) + ", [" + Number(-distance) + R"(, 0, 0]]]}, {"path": "Cart/Body", "property": "position", "keys": [)" +
           bumps + R"(]}, {"path": "CameraRig", "property": "position", "keys": [)" + sways + R"(]}],
      "events": [)" + events + R"(]},
    "End": {"length": 0.1, "loop": true, "tracks": [{"path": "Track", "property": "position", "keys": [[0, [)" +
           Number(-distance) + R"(, 0, 0]]]}]}
  },
  "layers": [{"name": "Base", "default": "Wait", "states": [
    {"name": "Wait", "clip": "Wait", "transitions": [{"to": "Ride", "conditions": [{"parameter": "Invoke"}]}]},
    {"name": "Ride", "clip": "Ride", "transitions": [{"to": "End", "exitTime": 1}]},
    {"name": "End", "clip": "End"}]}]})";
}

// Checks the shared sword layout, the level's bounds and its hit behaviours, then the rules and
// ropes of the mission sections, without creating objects.
void CheckWagonnetScene() {
    CheckSwordLayout();
    LevelPieces::CheckBounds("levels/wagonnet.json");
    HitBehaviours::Check(LayoutFile::Load("levels/wagonnet.json")->root()["cut"]["onHit"]);
    MissionSetup::CheckSections(Level::WAGONNET, [](const MissionSetup& setup) {
        (void)setup.Rules(setup.Own("rules"));
        const ContentNode ride = setup.section["ride"];
        // A ride without ropes is valid, so the entry is looked for before it is read.
        if (ride.Has("ropes"))
            for (const ContentNode& rope : ride["ropes"].Items()) WagonnetRope::Check(rope);
    });
}

void BuildWagonnetScene(Scene& scene) {
    // The function names written into the clip have to be registered before the build parses the
    // controller that uses them.
    WagonnetManager::RegisterAnimationEvents();
    // A content error, whether from the level's values or from a rope, stops the build here and is
    // logged; other exceptions pass through.
    try {
        Build(scene);
    } catch (const ContentError& e) {
        Log::Error(std::string("The mine-cart ride cannot start: ") + e.what());
    }
}

}  // namespace veka
