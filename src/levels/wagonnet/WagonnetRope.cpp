/*
 * Builds a rope that is cut by a stroke along its knots. Trigger boxes for the knots and one for
 * the surrounding area are handed to a PathCollider, while two line strands draw the rope. When
 * the path resolves, a listener hides the inner knots, lets both strands hang, plays the sound and
 * reports one major hit at the rope's middle. Everything hangs under the track, so the rope rolls
 * with the ride.
 */
#include "levels/wagonnet/WagonnetRope.h"

#include <string>
#include <vector>

#include "levels/shared/PathCollider.h"
#include "mission/GameplayManager.h"
#include "mission/HitReport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/ContentFile.h"
#include "services/SoundEffects.h"
#include "targets/RaycastDetection.h"
#include "throwing/ContentValues.h"

namespace veka {

namespace {
// Build takes the first and last knot without testing, so a list shorter than two has to be
// refused here.
std::vector<Vector3> Knots(const ContentNode& rope) {
    std::vector<Vector3> knots;
    for (const ContentNode& k : rope["knots"].Items()) knots.push_back(ContentValues::Vec3(k));
    if (knots.size() < 2) rope["knots"].Fail("at least two knots");
    return knots;
}

RaycastDetection* Zone(const std::string& name, Transform* parent, const Vector3& at, const Vector3& size) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    // As a trigger, the box can be detected without pushing bodies about.
    box->SetTrigger(true);
    auto* zone = go->AddComponent<RaycastDetection>();
    zone->_collider = box;
    return zone;
}

LineRenderer* Strand(const char* name, Transform* parent, const ContentNode& rope) {
    auto* line = GameObject::Create(name, parent)->AddComponent<LineRenderer>();
    // Points are in the rope's own space; in world space the strands would stay behind as the
    // track rolls.
    line->useWorldSpace = false;
    line->startWidth = line->endWidth = ContentValues::Float(rope["width"], 0.01f, 1.f);
    const Color color = ContentValues::ColorOf(rope["color"]);
    line->SetColors(color, color);
    line->sortingOrder = rope.Int("order", 20);
    return line;
}
}  // namespace

// Reading is the whole test, so the results are dropped. The limits repeat those used by the build
// and must be changed together with them.
void WagonnetRope::Check(const ContentNode& rope) {
    (void)ContentValues::Vec3(rope["position"]);
    (void)Knots(rope);
    (void)ContentValues::Float(rope["knotSize"], 0.05f, 5.f);
    (void)ContentValues::Float(rope["areaMargin"], 0.f, 5.f);
    (void)ContentValues::Float(rope["width"], 0.01f, 1.f);
    (void)ContentValues::Float(rope["hang"], 0.f, 10.f);
    (void)ContentValues::ColorOf(rope["color"]);
    (void)rope["cutSound"].String();
    (void)rope["knotPicture"].String();
}

void WagonnetRope::Build(const ContentNode& rope, int index, Transform* track) {
    const std::vector<Vector3> knots = Knots(rope);
    GameObject* root = GameObject::Create("Rope" + std::to_string(index + 1), track);
    root->transform()->SetLocalPosition(ContentValues::Vec3(rope["position"]));
    auto* path = root->AddComponent<PathCollider>();

    // Knots in front of the area, so that a ray over a knot meets the knot first.
    const float knot = ContentValues::Float(rope["knotSize"], 0.05f, 5.f);
    const std::string knotPicture = rope["knotPicture"].String();
    const int order = rope.Int("order", 20);
    std::vector<Ref<GameObject>> inner;
    Vector3 lo = knots.front(), hi = knots.front();
    for (size_t i = 0; i < knots.size(); ++i) {
        RaycastDetection* zone = Zone("Knot" + std::to_string(i + 1), root->transform(), knots[i], {knot, knot, 0.4f});
        path->_raycastDetectionElement.emplace_back(zone);
        GameObject* look = GameObject::Create("Look", zone->transform());
        auto* sprite = look->AddComponent<SpriteRenderer>();
        sprite->SetSprite(knotPicture);
        sprite->sortingOrder = order + 1;
        // The picture is scaled by its width: a knot of 0.6 with a sprite 1.2 wide gives 0.5. A
        // sprite without width keeps its scale.
        if (sprite->size().x > 0.f) look->transform()->SetLocalScale(Vector3(knot / sprite->size().x));
        // The end knots stay visible because the cut strands hang from them. With two knots the
        // list remains empty.
        if (i > 0 && i + 1 < knots.size()) inner.emplace_back(look);
        // Low and high corners start at the first knot and widen to the box around the whole rope.
        lo = glm::min(lo, knots[i]);
        hi = glm::max(hi, knots[i]);
    }
    // Half a knot is added so that the area also covers the outer knots' boxes: a margin of 0.3
    // with knots of 0.5 gives 0.55 on each side.
    const float margin = ContentValues::Float(rope["areaMargin"], 0.f, 5.f) + knot / 2.f;
    const Vector3 centre = (lo + hi) * 0.5f;
    // For knots at z 0, their boxes span -0.2 to 0.2 and the area 0.5 to 0.7, so the two do not
    // overlap in depth.
    path->_pathArea = Zone("Area", root->transform(), {centre.x, centre.y, 0.6f},
                           {hi.x - lo.x + 2.f * margin, hi.y - lo.y + 2.f * margin, 0.2f});

    // Drawn as two strands meeting at the middle knot, so that a cut lets each hang from its end.
    const Vector3 mid = knots[knots.size() / 2];
    LineRenderer* first = Strand("StrandA", root->transform(), rope);
    LineRenderer* second = Strand("StrandB", root->transform(), rope);
    first->SetPositions({knots.front(), mid});
    second->SetPositions({mid, knots.back()});

    const float hang = ContentValues::Float(rope["hang"], 0.f, 10.f);
    const std::string sound = rope["cutSound"].String();
    Ref<LineRenderer> a(first), b(second);
    Ref<Transform> at(root->transform());
    const Vector3 from = knots.front(), to = knots.back();
    // Everything is captured by value, because the cut comes long after the local variables of the
    // build are gone.
    path->_onResolve.AddWiredListener(Ref<Object>(path), [a, b, at, from, to, mid, hang, sound, inner] {
        for (const Ref<GameObject>& k : inner)
            if (k) k->SetActive(false);
        // Each strand now runs from its end knot straight down by the hang length, still in the
        // rope's own space.
        if (a) a->SetPositions({from, from + Vector3(0.f, -hang, 0.f)});
        if (b) b->SetPositions({to, to + Vector3(0.f, -hang, 0.f)});
        if (!sound.empty()) SoundEffects::PlayEffect(sound, 0.8f);
        // The middle is turned into a world position at the moment of the cut, as the rope has
        // rolled along since it was built.
        if (GameplayManager* mission = GameplayManager::Current())
            if (at) mission->ReportHit(HitReport{Ref<Component>(at.Get()), HitClass::MAJOR, at->TransformPoint(mid)});
    });
}

}  // namespace veka
