/*
 * Checks the transform hierarchy and its axis conventions: Y up, +Z forward, and a positive turn
 * about Y taking forward to +X. Objects are placed, turned and reparented through the public
 * calls, and the resulting world values are compared with ones worked out by hand.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "support/HeadlessFixture.h"

namespace veka {
namespace {

// Compares each component with a small tolerance, because rotations through sines and cosines
// leave rounding errors.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public test::HeadlessFixture {};

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalValues) {
    Transform* parent = GameObject::Create("P")->transform();
    parent->SetPosition({10, 0, 0});
    parent->SetRotation(math::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});

    Transform* kept = GameObject::Create("K")->transform();
    kept->SetPosition({1, 2, 3});
    kept->SetParent(parent, true);
    ExpectNear(kept->position(), {1, 2, 3});
    // World scale stays 1 under a parent of scale 2, so the local scale has to become 0.5.
    ExpectNear(kept->lossyScale(), {1, 1, 1});

    Transform* local = GameObject::Create("L")->transform();
    local->SetLocalPosition({0, 0, 1});
    local->SetParent(parent, false);
    ExpectNear(local->localPosition(), {0, 0, 1});
    // Scale comes first, then rotation, then position: (0,0,1) doubles to (0,0,2), turns to
    // (2,0,0) and moves by (10,0,0) to x = 12.
    ExpectNear(local->position(), {12, 0, 0});  // +Z of a parent turned 90 degrees about Y is world +X

    const Vector3 p(3, -1, 7);
    ExpectNear(local->InverseTransformPoint(local->TransformPoint(p)), p);
    // local is already a child of parent, so this would close a loop; the call is ignored and
    // parent stays a root.
    parent->SetParent(local);
    EXPECT_EQ(parent->parent(), nullptr) << "no cycles";
}

TEST_F(TransformTest, RotationsFollowTheGameAxes) {
    Transform* t = GameObject::Create("T")->transform();
    t->LookAt(Vector3(0, 0, -5));
    ExpectNear(t->forward(), {0, 0, -1});
    ExpectNear(t->up(), {0, 1, 0});
    t->SetRotation(math::LookRotation({1, 0, 0}, {0, 1, 0}));
    ExpectNear(t->right(), {0, 0, -1});

    // The scalar part comes first, so this is the identity rotation.
    t->SetRotation(Quaternion(1, 0, 0, 0));
    t->Translate({0, 0, 2});
    t->Rotate({0, 90, 0});
    t->Translate({0, 0, 1});  // own axes: forward is now +X
    // The first move gives (0,0,2); after the turn, one unit forward adds (1,0,0).
    ExpectNear(t->position(), {1, 0, 2});

    for (const Vector3 e : {Vector3(10, 20, 30), Vector3(80, 170, 300), Vector3(350, 5, 45)}) {
        const Quaternion q = math::Euler(e);
        // Different angle triples can describe one rotation, so the rotations are compared and not
        // the numbers.
        EXPECT_LT(math::Angle(math::Euler(math::ToEuler(q)), q), 0.01f);
    }
    EXPECT_NEAR(math::Angle(math::Slerp(Quaternion(1, 0, 0, 0), math::Euler(0, 90, 0), 0.5f), math::Euler(0, 45, 0)),
                0.f, 0.01f);
}

TEST_F(TransformTest, FindWalksNamedPaths) {
    Transform* root = GameObject::Create("Root")->transform();
    Transform* panel = GameObject::Create("Panel", root)->transform();
    Transform* title = GameObject::Create("Title", panel)->transform();
    EXPECT_EQ(root->Find("Panel/Title"), title);
    EXPECT_EQ(root->Find("Panel/Nope"), nullptr);
    title->SetAsFirstSibling();
    GameObject::Create("Second", panel);
    // New children go to the end, so "Second" lands at index 1 behind the title.
    EXPECT_EQ(panel->GetChild(1)->gameObject()->name(), "Second");
    EXPECT_EQ(title->GetSiblingIndex(), 0);
}

}  // namespace
}  // namespace veka
