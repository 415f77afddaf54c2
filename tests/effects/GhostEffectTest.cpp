/*
 * Tests the trail of ghosts that an object leaves behind: when a ghost is laid, how it fades,
 * which material, mask or mesh it gets, and how the trail grows, shrinks and ends. Move shifts the
 * object one unit and then runs a frame, so a ghost's x is the number of the move that laid it.
 * ghostList runs from oldest to newest, which lets the tests read positions as history. Components
 * get their settings inside a build scope, before they wake.
 */
#include <gtest/gtest.h>

#include "EffectsFixture.h"
#include "effects/GhostSkinnedMesh.h"
#include "effects/GhostSprites.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteMask.h"

namespace veka {
namespace {

/// A sprite moving one unit right per frame in front of a camera at depth -10, with a ghost trail.
class GhostEffectTest : public test::EffectsFixture {
protected:
    void SetUp() override {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->isMainCamera = true;
    }
    // The trail does not reach trailSize by itself: the current size starts at 2 and stays there
    // until a test calls SetTrailSize or Appear, so most tests make one of those calls before
    // moving.
    GhostSprites* Make(int trailSize, int spacing, Color color = Color::White()) {
        Scene::BuildScope scope;
        target = GameObject::Create("Ninja");
        sprite = target->AddComponent<SpriteRenderer>();
        sprite->sprite = Frames(1)[0];
        sprite->sortingOrder = 7;
        auto* ghosts = target->AddComponent<GhostSprites>();
        ghosts->trailSize = trailSize;
        ghosts->spacing = spacing;
        ghosts->color = color;
        return ghosts;
    }
    /// Moves the sprite and runs a frame.
    void Move(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            target->transform()->SetPosition(target->transform()->position() + Vector3(1, 0, 0));
            Step();
        }
    }
    static SpriteRenderer* Render(const Ref<GameObject>& ghost) { return ghost->GetComponent<SpriteRenderer>(); }

    GameObject* target = nullptr;
    SpriteRenderer* sprite = nullptr;
};

// After that many frames of movement the ghosts must stand at ghostX. With spacing 2 and 9 moves
// they are laid at moves 3, 6 and 9; with spacing 20 the first is due at move 21, so 20 moves
// leave none.
struct SpacingCase {
    int spacing;
    int frames;
    std::vector<float> ghostX;  // oldest first
};

class GhostSpacing : public GhostEffectTest, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(GhostSpacing, AGhostIsLaidEverySpacingPlusOneFramesJustBehindTheObject) {
    const SpacingCase& c = GetParam();
    GhostSprites* ghosts = Make(20, c.spacing);
    ghosts->SetTrailSize(20);
    Move(c.frames);
    ASSERT_EQ(ghosts->ghostList.size(), c.ghostX.size());
    for (size_t i = 0; i < c.ghostX.size(); ++i) {
        const Vector3 p = ghosts->ghostList[i]->transform()->position();
        EXPECT_FLOAT_EQ(p.x, c.ghostX[i]) << i;
        EXPECT_FLOAT_EQ(p.z, 0.001f) << "behind the object, seen from the camera";
        EXPECT_EQ(ghosts->ghostList[i]->name(), "Ninja - GhostSprite");
    }
}

INSTANTIATE_TEST_SUITE_P(Spacings, GhostSpacing,
                         ::testing::Values(SpacingCase{0, 4, {1, 2, 3, 4}}, SpacingCase{2, 9, {3, 6, 9}},
                                           SpacingCase{20, 20, {}}));

// A ghost's alpha is the trail colour's alpha times its index over the trail size: 0.8 and four
// ghosts give 0, 0.2, 0.4 and 0.6, so even the newest is fainter than the colour set.
TEST_F(GhostEffectTest, GhostsFadeFromTheNewestToAnInvisibleOldestAndCopyTheLook) {
    GhostSprites* ghosts = Make(4, 0, Color{0.2f, 0.4f, 0.6f, 0.8f});
    ghosts->SetTrailSize(4);
    sprite->flipX = true;
    // The mirrored x scale does not carry over: a ghost gets 2, the size without its sign, while
    // the flip of the sprite is copied through flipX.
    target->transform()->SetLocalScale({-2, 3, 1});
    Move(6);
    ASSERT_EQ(ghosts->ghostList.size(), 4u);
    const float expected[] = {0.f, 0.2f, 0.4f, 0.6f};
    for (size_t i = 0; i < 4; ++i) {
        SpriteRenderer* r = Render(ghosts->ghostList[i]);
        EXPECT_NEAR(r->color.a, expected[i], 1e-6f) << i;
        EXPECT_FLOAT_EQ(r->color.b, 0.6f);
        EXPECT_EQ(r->sprite, sprite->sprite);
        EXPECT_TRUE(r->flipX);
        EXPECT_EQ(ghosts->ghostList[i]->transform()->localScale(), Vector3(2, 3, 1));
    }
    EXPECT_FLOAT_EQ(ghosts->ghostList.front()->transform()->position().x, 3.f) << "the oldest of the last four";
}

TEST_F(GhostEffectTest, TenGhostsAndTwoMaterialsMakeTwoGroupsOldestOnTheLastAuthored) {
    GhostSprites* ghosts = nullptr;
    {
        // Make opens a scope of its own inside this one. This outer scope is still open when it
        // returns, so the materials are in the list before the component wakes.
        Scene::BuildScope scope;
        ghosts = Make(10, 0);
        for (const char* name : {"first", "second"}) {
            auto m = std::make_shared<Material>();
            m->name = name;
            ghosts->ghostMaterial.push_back(m);
        }
        ghosts->ghostMaterial.insert(ghosts->ghostMaterial.begin() + 1, nullptr);  // an empty entry is dropped
    }
    ghosts->SetTrailSize(10);
    Move(10);
    ASSERT_EQ(ghosts->ghostList.size(), 10u);
    // Once the empty entry is gone, two materials share ten ghosts, five each. The groups count
    // from the newest ghost, so indices 0 to 4, the oldest, take the last material.
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(Render(ghosts->ghostList[i])->sharedMaterial()->name, i < 5 ? "second" : "first") << i;
}

TEST_F(GhostEffectTest, WithoutMaterialsGhostsTakeTheObjectsOwn) {
    GhostSprites* ghosts = nullptr;
    {
        Scene::BuildScope scope;
        ghosts = Make(3, 0);
        sprite->material().name = "skin";
    }
    Move(2);
    ASSERT_EQ(ghosts->ghostMaterial.size(), 1u);
    EXPECT_EQ(Render(ghosts->ghostList.back())->sharedMaterial()->name, "skin");
}

TEST_F(GhostEffectTest, AppearGrowsTheTrailInRealTimeAndDisappearShrinksClearsAndTellsOnce) {
    GhostSprites* ghosts = Make(12, 0);
    int after = 0;
    ghosts->AfterDisappear.AddListener([&] { ++after; });
    // Twice, as two slow-motion powers of one mission do.
    for (int pass = 0; pass < 2; ++pass) {
        Time::timeScale = 0.f;  // the transitions count real seconds
        ghosts->Appear(1.f);
        EXPECT_TRUE(ghosts->enabled());
        Move();
        // The limit grows from 2 to 12 over one real second, so half a second in it is 2 + 10 *
        // 0.5 = 7.
        EXPECT_EQ(ghosts->current_trail_size, 2);
        RunFor(0.5f);
        EXPECT_NEAR(ghosts->current_trail_size, 7, 1) << pass;
        // A restart here would bring the limit to only about 8 in the next 0.6 s, so reaching 12
        // shows that the first growth went on.
        ghosts->Appear(1.f);  // ignored while appearing
        RunFor(0.6f);
        EXPECT_EQ(ghosts->current_trail_size, 12) << pass;
        Move(12);
        EXPECT_EQ(ghosts->ghostList.size(), 12u) << pass;

        Time::timeScale = 1.f;
        ghosts->Disappear(0.5f);
        // Only the current size shrinks during a disappearance. The configured size is kept, and
        // the next pass grows back to it.
        EXPECT_EQ(ghosts->TrailSize(), 12);
        // Fifteen frames are half of the 0.5 s, which takes the limit from 12 down to about 7 with
        // the event still to come; the twenty frames after them run past the end.
        Move(15);
        EXPECT_LE(ghosts->ghostList.size(), 7u) << "the trail shortens as it disappears";
        EXPECT_EQ(after, pass);
        Move(20);
        EXPECT_EQ(after, pass + 1);
        EXPECT_TRUE(ghosts->ghostList.empty());
        EXPECT_FALSE(ghosts->enabled()) << "switched off between trails";
        EXPECT_FALSE(ghosts->_disappear);
    }
}

TEST_F(GhostEffectTest, AppearDuringADisappearClearsTheTrailAndStartsAgain) {
    GhostSprites* ghosts = Make(8, 0);
    ghosts->Appear(0.f);
    Move(10);
    ghosts->Disappear(1.f);
    Move(3);
    // Unlike a call made while appearing, this one takes effect: it empties the list at once and
    // grows anew. The 30 moves cover 12 frames of growth and the eight that fill the trail.
    ghosts->Appear(0.2f);
    EXPECT_TRUE(ghosts->ghostList.empty());
    EXPECT_TRUE(ghosts->enabled());
    Move(30);
    EXPECT_EQ(ghosts->ghostList.size(), 8u);
}

TEST_F(GhostEffectTest, DisappearingAnInactiveObjectTellsAtOnceAndLeavesNoGhost) {
    GhostSprites* ghosts = Make(6, 0);
    ghosts->SetTrailSize(6);
    Move(4);
    ASSERT_EQ(ghosts->ghostList.size(), 4u);
    // An inactive object gets no frames in which to shrink its trail, so Disappear has to finish
    // within the call, and no Step follows it here.
    target->SetActive(false);
    int after = 0;
    ghosts->AfterDisappear.AddListener([&] { ++after; });
    ghosts->Disappear();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(ghosts->ghostList.empty());
    // An empty list alone would not show that the ghosts stopped drawing, so the scene's root
    // objects are searched for a sprite renderer still in use.
    for (GameObject* root : target->scene()->GetRootGameObjects()) {
        auto* r = root->GetComponent<SpriteRenderer>();
        if (r && root != target) {
            EXPECT_FALSE(r->isActiveAndEnabled()) << "no ghost is drawn";
        }
    }
}

struct PropertyCase {
    const char* property;
    int value;
    int trailSize;
    int current;
    int spacing;
};

class GhostProperties : public GhostEffectTest, public ::testing::WithParamInterface<PropertyCase> {};

TEST_P(GhostProperties, TrailSizeAndSpacingKeepTheirRules) {
    const PropertyCase& c = GetParam();
    GhostSprites* ghosts = Make(20, 3);
    if (std::string(c.property) == "TrailSize") ghosts->SetTrailSize(c.value);
    else ghosts->SetSpacing(c.value);
    EXPECT_EQ(ghosts->TrailSize(), c.trailSize);
    EXPECT_EQ(ghosts->current_trail_size, c.current);
    EXPECT_EQ(ghosts->Spacing(), c.spacing);
}

// A trail size of 1 changes the current size but leaves the configured 20, while 2 and 30 set
// both. Spacing takes 0 to 20 and ignores what lies outside, so 21 and -1 leave it at 3.
INSTANTIATE_TEST_SUITE_P(Rules, GhostProperties,
                         ::testing::Values(PropertyCase{"TrailSize", 1, 20, 1, 3}, PropertyCase{"TrailSize", 2, 2, 2, 3},
                                           PropertyCase{"TrailSize", 30, 30, 30, 3},
                                           PropertyCase{"Spacing", 0, 20, 2, 0}, PropertyCase{"Spacing", 20, 20, 2, 20},
                                           PropertyCase{"Spacing", 21, 20, 2, 3}, PropertyCase{"Spacing", -1, 20, 2, 3}));

TEST_F(GhostEffectTest, ANegativeSpacingBecomesZeroWhenCreated) {
    GhostSprites* ghosts = Make(20, -4);
    EXPECT_EQ(ghosts->spacing, 0);
}

TEST_F(GhostEffectTest, LoweringTheTrailSizeDropsTheOldestAndKeepsTheNewest) {
    GhostSprites* ghosts = Make(10, 0);
    ghosts->SetTrailSize(10);
    Move(10);
    // The fields are written directly, without the setter, so the trimming has to happen in the
    // next frame. That move adds a ghost at 11, and of 1 to 11 the last three stay.
    ghosts->trailSize = 3;
    ghosts->current_trail_size = 3;
    Move();
    ASSERT_EQ(ghosts->ghostList.size(), 3u);
    EXPECT_FLOAT_EQ(ghosts->ghostList.front()->transform()->position().x, 9.f);
    EXPECT_FLOAT_EQ(ghosts->ghostList.back()->transform()->position().x, 11.f);
}

TEST_F(GhostEffectTest, AMaskClipsEachGhostInsideItsOwnSortingGroup) {
    GhostSprites* ghosts = nullptr;
    auto mask = Frames(1)[0];
    {
        Scene::BuildScope scope;
        ghosts = Make(3, 0);
        ghosts->_mask = mask;
        ghosts->_maskLocalPosition = {0, 0.5f, 0};
        // This order counts only inside the ghost's sorting group. The group itself takes the
        // object's order, 7, which places the whole ghost among the other sprites.
        ghosts->ghostSpriteSortingOrder = 2;
    }
    ghosts->SetTrailSize(3);
    Move(3);
    for (const Ref<GameObject>& ghost : ghosts->ghostList) {
        EXPECT_EQ(Render(ghost)->maskInteraction, SpriteMaskInteraction::VisibleInsideMask);
        EXPECT_EQ(Render(ghost)->sortingOrder, 2);
        ASSERT_EQ(ghost->childCount(), 1u);
        GameObject* holder = ghost->child(0);
        EXPECT_EQ(holder->name(), "Ninja - GhostSprite - Mask");
        EXPECT_EQ(holder->GetComponent<SpriteMask>()->sprite, mask);
        EXPECT_EQ(holder->transform()->localPosition(), Vector3(0, 0.5f, 0));
        EXPECT_EQ(ghost->GetComponent<SortingGroup>()->sortingOrder, 7) << "the object's own order";
    }
}

TEST_F(GhostEffectTest, DestroyingTheObjectKillsTheTrailAndItsGhosts) {
    GhostSprites* ghosts = Make(5, 0);
    Scene* scene = target->scene();
    ghosts->SetTrailSize(5);
    Move(5);
    const size_t before = scene->objectCount();
    ASSERT_GE(before, 7u);  // camera, object, five ghosts
    Destroy(target);
    Step();
    EXPECT_EQ(scene->objectCount(), 1u) << "only the camera is left";
}

TEST_F(GhostEffectTest, MeshGhostsHoldTheBakedPoseAndATintedMaterialOfTheirOwn) {
    GhostSkinnedMesh* ghosts = nullptr;
    {
        Scene::BuildScope scope;
        target = GameObject::Create("Samurai");
        auto* skin = target->AddComponent<SkinnedMeshRenderer>();
        skin->sharedMesh = Mesh::Primitive(PrimitiveType::Cube);
        ghosts = target->AddComponent<GhostSkinnedMesh>();
        ghosts->color = Color{1, 0, 0, 0.5f};
    }
    ghosts->SetTrailSize(3);
    Move(3);
    ASSERT_EQ(ghosts->ghostList.size(), 3u);
    const auto* skin = target->GetComponent<SkinnedMeshRenderer>();
    for (size_t i = 0; i < 3; ++i) {
        auto* r = ghosts->ghostList[i]->GetComponent<SkinnedMeshRenderer>();
        auto* holder = ghosts->ghostList[i]->GetComponent<MeshFilter>();
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(r->sharedMesh, holder->mesh);
        EXPECT_NE(r->sharedMesh, skin->sharedMesh) << "a copy, frozen";
        EXPECT_EQ(r->sharedMesh->vertices.size(), skin->sharedMesh->vertices.size());
        // An alpha of 0.5 over three ghosts gives 0, 0.167 and 0.333. The tint sits in the
        // material, so ghosts that shared one would all show the same alpha.
        EXPECT_NEAR(r->sharedMaterial()->color.a, 0.5f * float(i) / 3.f, 1e-6f);
        EXPECT_FLOAT_EQ(r->sharedMaterial()->color.r, 1.f);
    }
    EXPECT_NE(ghosts->ghostList[0]->GetComponent<SkinnedMeshRenderer>()->sharedMaterial(),
              ghosts->ghostList[1]->GetComponent<SkinnedMeshRenderer>()->sharedMaterial());
}

}  // namespace
}  // namespace veka
