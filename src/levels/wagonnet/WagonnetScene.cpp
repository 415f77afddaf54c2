#include "levels/wagonnet/WagonnetScene.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "kit/LayoutFile.h"
#include "levels/shared/SliceItem.h"
#include "levels/shared/SwordScene.h"
#include "levels/wagonnet/WagonnetDifficulty.h"
#include "levels/wagonnet/WagonnetManager.h"
#include "mission/CounterInterface.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Log.h"
#include "platform/ui/Text.h"
#include "kit/SceneKit.h"
#include "powers/DoubleSword.h"
#include "targets/Target.h"
#include "throwing/ContentValues.h"

namespace veka {

namespace {

constexpr const char* kLevelFile = "levels/wagonnet.json";

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(value));
    return text;
}

void BuildScenery(const ContentNode& list, Transform* track, int order) {
    for (const ContentNode& s : list.Items()) {
        GameObject* go = GameObject::Create("Scenery", track);
        go->transform()->SetLocalPosition(ContentValues::Vec3(s["position"]));
        auto* look = go->AddComponent<SpriteRenderer>();
        look->SetSprite(s["picture"].String());
        look->sortingOrder = s.Int("order", order);
        const float height = ContentValues::Float(s["height"], 0.05f, 50.f);
        if (look->size().y > 0.f) {
            const float k = height / look->size().y;
            go->transform()->SetLocalScale({k, k, 1.f});
        }
    }
}

void Build(Scene& scene) {
    Scene::BuildScope scope;
    GameObject* ride = GameObject::Create("Ride");
    auto* manager = ride->AddComponent<WagonnetManager>();
    SwordScene s = BuildSwordScene(scene, *manager, kLevelFile, Level::WAGONNET);
    const ContentNode root = s.file->root();
    const ContentNode& v = *s.variant;
    const ContentNode r = v["ride"];

    GameObject* track = GameObject::Create("Track", ride->transform());
    BuildScenery(v["scenery"], track->transform(), -50);
    const ContentNode kinds = root["targets"];
    std::vector<Ref<Component>> targets;
    int index = 0;
    for (const ContentNode& t : r["targets"].Items()) {
        const ContentNode kind = kinds[t["kind"].String()];
        SliceItem* item = BuildSliceItem("Target" + std::to_string(++index), kind, track->transform());
        item->transform()->SetLocalPosition(ContentValues::Vec3(t["position"]));
        auto* target = item->gameObject()->AddComponent<Target>();
        target->triggers.emplace_back(item->shape.Get());
        Ref<Target> dies(target);
        Ref<SliceItem> look(item);
        item->onCut.AddWiredListener(Ref<Object>(target), [dies] { if (dies) dies->Dead(); });
        // A target gone past uncut leaves the track; one cut keeps its halves falling.
        target->OnSurvive.AddWiredListener(Ref<Object>(item), [look] { if (look) look->Hide(); });
        item->Show();
        targets.emplace_back(target);
    }
    manager->Targets(std::move(targets));

    // The cart stays in front of the camera while the track rolls past it.
    const ContentNode c = root["cart"];
    GameObject* cart = GameObject::Create("Cart", ride->transform());
    cart->transform()->SetPosition(ContentValues::Vec3(c["position"]));
    auto* cartLook = cart->AddComponent<SpriteRenderer>();
    cartLook->SetSprite(c["picture"].String());
    cartLook->sortingOrder = 30;
    if (cartLook->size().y > 0.f) {
        const float k = ContentValues::Float(c["height"], 0.1f, 20.f) / cartLook->size().y;
        cart->transform()->SetLocalScale({k, k, 1.f});
    }

    auto* animator = ride->AddComponent<Animator>();
    animator->SetController(AnimatorController::Parse(RideController(r), kLevelFile));
    manager->_SceneAnimator = animator;
    manager->doubleSword = s.doubleSword;
    manager->pathLoopRail = root["loopRail"].String();
    manager->volume = ContentValues::Float(root["loopVolume"], 0.f, 1.f);
    manager->_cutShareToWin = ContentValues::Float(r["cutShareToWin"], 0.f, 1.f);

    auto* counter = s.hud->Object("Counter")->AddComponent<CounterInterface>();
    counter->valueText = Ref<Text>(s.hud->Label("Counter"));
    counter->MaxValue(int32_t(manager->Targets().size()));
    Ref<CounterInterface> cuts(counter);
    for (const Ref<Component>& t : manager->Targets())
        if (auto* target = dynamic_cast<Target*>(t.Get()))
            target->OnDead.AddWiredListener(Ref<Object>(counter), [cuts] {
                if (cuts) cuts->CurrentValue(cuts->CurrentValue() + 1);
            });

    auto* difficulty = ride->AddComponent<WagonnetDifficulty>();
    difficulty->gamePlayManager = manager;
    difficulty->wagonnetManager = manager;
    for (int m = 0; m < 3; ++m)
        difficulty->_speedScene.push_back(
            ContentValues::Float(SceneKit::PerMode(v["speedScene"], DifficultyMode(m)), 0.1f, 5.f));
}

}  // namespace

std::string RideController(const ContentNode& ride) {
    const float speed = ContentValues::Float(ride["speed"], 0.1f, 100.f);
    const float passX = ContentValues::Float(ride["passX"], -100.f, 100.f);
    std::vector<float> passes;
    for (const ContentNode& t : ride["targets"].Items()) {
        const float x = ContentValues::Vec3(t["position"]).x;
        passes.push_back(std::max(0.f, (x - passX) / speed));
    }
    // Targets are expected in ride order: the passing moments follow the order of the list.
    std::sort(passes.begin(), passes.end());
    const float length = (passes.empty() ? 0.f : passes.back()) + ContentValues::Float(ride["endAfter"], 0.f, 60.f);
    const float distance = length * speed;
    std::string events;
    for (float t : passes) events += R"({"time": )" + Number(t) + R"(, "function": "NextTargetDisappear"},)";
    events += R"({"time": )" + Number(length) + R"(, "function": "EndRide"})";
    return R"({"parameters": [{"name": "Invoke", "type": "trigger"}],
  "clips": {
    "Wait": {"length": 0.1, "loop": true, "tracks": [{"path": "Track", "property": "position", "keys": [[0, [0, 0, 0]]]}]},
    "Ride": {"length": )" + Number(length) + R"(, "tracks": [{"path": "Track", "property": "position", "keys": [[0, [0, 0, 0]], [)" +
           Number(length) + ", [" + Number(-distance) + R"(, 0, 0]]]}],
      "events": [)" + events + R"(]},
    "End": {"length": 0.1, "loop": true, "tracks": [{"path": "Track", "property": "position", "keys": [[0, [)" +
           Number(-distance) + R"(, 0, 0]]]}]}
  },
  "layers": [{"name": "Base", "default": "Wait", "states": [
    {"name": "Wait", "clip": "Wait", "transitions": [{"to": "Ride", "conditions": [{"parameter": "Invoke"}]}]},
    {"name": "Ride", "clip": "Ride", "transitions": [{"to": "End", "exitTime": 1}]},
    {"name": "End", "clip": "End"}]}]})";
}

void CheckWagonnetScene() {
    CheckSwordLayout();
    (void)LayoutFile::Load(kLevelFile);
}

void BuildWagonnetScene(Scene& scene) {
    WagonnetManager::RegisterAnimationEvents();
    try {
        Build(scene);
    } catch (const ContentError& e) {
        Log::Error(std::string("The mine-cart ride cannot start: ") + e.what());
    }
}

}  // namespace veka
