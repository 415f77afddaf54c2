/*
 * Turns a level's hiding rectangles into trigger boxes on one plane at a set depth, and gives a
 * random placer those boxes and a spot object to put among them. The card is not made a child of
 * the spot; it gets a follower aimed at the spot's transform. The check reads the same fields
 * without building any object.
 */
#include "levels/shared/HiddenCardPlace.h"

#include "effects/KeepWorldToScreenPoint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/services/ContentFile.h"
#include "targets/RandomPositionInCollider.h"
#include "throwing/ContentValues.h"

namespace veka {

namespace {
// The centre is local to the parent with z at 0, so the box lies in the parent's plane: centre (2,
// 1) under a plane at depth 12 ends up at (2, 1, 12).
BoxCollider2D* Shape(const char* name, Transform* parent, const ContentNode& node) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(Layers::IgnoreRaycast);
    go->transform()->SetLocalPosition(Vector3(ContentValues::Vec2(node["center"]), 0.f));
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize(ContentValues::Vec2(node["size"]));
    box->SetTrigger(true);
    return box;
}
}  // namespace

void HiddenCardPlace::Check(const ContentNode& places) {
    (void)ContentValues::Float(places["depth"], 0.1f, 500.f);
    // The values are thrown away; reading them is what makes a malformed rectangle show up.
    auto rectangle = [](const ContentNode& r) {
        (void)ContentValues::Vec2(r["center"]);
        (void)ContentValues::Vec2(r["size"]);
    };
    rectangle(places["box"]);
    if (places["shapes"].size() < 1) places["shapes"].Fail("at least one hiding place");
    for (const ContentNode& s : places["shapes"].Items()) rectangle(s);
}

void HiddenCardPlace::Place(const ContentNode& places, GameObject& card) {
    // The places lie on a plane at their depth; the card's spot is placed on it.
    GameObject* plane = GameObject::Create("LuckyCardPlaces");
    plane->transform()->SetPosition({0.f, 0.f, ContentValues::Float(places["depth"], 0.1f, 500.f)});
    GameObject* spot = GameObject::Create("LuckyCardSpot", plane->transform());
    auto* placer = spot->AddComponent<RandomPositionInCollider>();
    placer->myTransform = spot->transform();
    placer->_bounds2D = Shape("Box", plane->transform(), places["box"]);
    int index = 0;
    for (const ContentNode& s : places["shapes"].Items()) {
        placer->_collidersToTest.emplace_back(Shape("Place", plane->transform(), s));
        ++index;
    }
    // The index serves only to notice an empty list, which would leave the placer with no shape to
    // choose.
    if (index == 0) places["shapes"].Fail("at least one hiding place");
    placer->randomiseOnStart = true;
    auto* follow = card.AddComponent<KeepWorldToScreenPoint>();
    follow->targetTransform = spot->transform();
}

}  // namespace veka
