/*
 * Checks that pirates walking a grid, two countdowns, a sea and diving ravens run for two seconds
 * without a heap allocation. The single test wires the objects by hand instead of loading a scene,
 * then lets them run for one second so that their first-time work falls outside the count. After
 * the counted stretch it checks that they were still busy, since an idle scene would pass without
 * proving a thing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "levels/barque/BarqueManager.h"
#include "levels/barque/Basic3DMovement.h"
#include "levels/barque/DivingAttack.h"
#include "levels/pirate/GridMovement.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "support/HeadlessFixture.h"
#include "targets/Target.h"
#define VEKA_ALLOCATION_COUNTER_ELSEWHERE  // replaced in OtageTest.cpp
#include "support/AllocationCounter.h"

namespace veka::test {
namespace {

using KunaiAllocationTest = HeadlessFixture;

TEST_F(KunaiAllocationTest, WalkingLookingAheadCountingDownDivingAndScrollingTheSeaAllocateNothing) {
    std::vector<GridLine> deck;
    // Four parallel lines from x -20 to 20, at z 12, 9, 6 and 3.
    for (int j = 0; j < 4; ++j) deck.push_back({{-20.f, 0.f, 12.f - 3.f * j}, {20.f, 0.f, 12.f - 3.f * j}});
    std::vector<GridMovement*> pirates;
    for (int i = 0; i < 8; ++i) {
        GameObject* root = GameObject::Create("Pirate");
        // The collider goes on a grandchild, Pirate, Body, Hit, and its layer is the one the
        // look-ahead mask below selects.
        GameObject* hit = GameObject::Create("Hit", GameObject::Create("Body", root->transform())->transform());
        hit->SetLayer(Layers::Target);
        auto* m = root->AddComponent<GridMovement>();
        m->main = Ref<Transform>(root->transform());
        m->myCollider = Ref<Collider>(hit->AddComponent<BoxCollider>());
        m->maskRayCast = LayerMask(1 << Layers::Target);
        m->acceleration = 10.f;
        m->Grid(deck);
        // Four pairs walking towards each other, and the last pair stepping down onto the last line.
        m->InstantMoveOnLine(i < 6 ? i / 2 : 2, i % 2 == 0 || i >= 6, i < 6 ? 0.4f : 0.99f - 0.03f * float(i - 6));
        pirates.push_back(m);
    }
    GameObject* count = GameObject::Create("Countdown");
    // Only the two pirates about to reach the last line get the countdown parts.
    for (GridMovement* m : {pirates[6], pirates[7]}) {
        m->endCountRect = Ref<RectTransform>(count->AddComponent<RectTransform>());
        m->endCountText = Ref<Text>(count->AddComponent<Text>());
        m->endCountAnimator = Ref<Animator>(count->AddComponent<Animator>());
        m->endCountAnimator->SetController(AnimatorController::Load("Countdown"));
    }
    auto* manager = GameObject::Create("Barque")->AddComponent<BarqueManager>();
    GameObject* sea = MeshRenderer::CreatePrimitive(PrimitiveType::Plane, "Ocean");
    manager->ocean = Ref<MeshRenderer>(sea->GetComponent<MeshRenderer>());
    manager->ocean_mouvement = Ref<Basic3DMovement>(sea->AddComponent<Basic3DMovement>());
    GameObject* boat = GameObject::Create("Boat");
    std::vector<DivingAttack*> ravens;
    for (int i = 0; i < 6; ++i) {
        GameObject* o = GameObject::Create("Raven");
        o->transform()->SetPosition({float(i), 5.f, 30.f});
        auto* attack = o->AddComponent<DivingAttack>();
        attack->boat = Ref<Transform>(boat->transform());
        attack->target = Ref<Target>(o->AddComponent<Target>());
        ravens.push_back(attack);
    }
    for (GridMovement* m : pirates) m->RunMove();
    for (DivingAttack* r : ravens) r->Dive();
    RunFor(1.f);  // both countdowns shown
    {
        // The block ends the counter's life before the checks that follow.
        AllocationCounter counter;
        RunFor(2.f);
        EXPECT_EQ(counter.allocations(), 0);
    }
    int walking = 0;
    for (const GridMovement* m : pirates) walking += m->Walking();
    // Six of the eight must still be walking, which leaves room for the two on the last line to
    // have stopped.
    EXPECT_GE(walking, 6);
    EXPECT_FALSE(pirates[6]->endCountText->text.empty());  // the countdown ran during the count
    for (const DivingAttack* r : ravens) EXPECT_TRUE(r->Diving());
}

}  // namespace
}  // namespace veka::test
