/*
 * Checks throws drawn on the screen, where the weapon does not travel through the world but an
 * animated sprite is stretched from a start point to an impact point. ThrowRay looks for what lies
 * under the aimed pixel, returns whether it found a live target and sets the matching impact flag
 * on the animator; ThrowStatic is given the tag instead. While the throw plays, the impact point
 * follows the target, and Impact, called by the test or by the clip's event, delivers the hit. The
 * last test runs the same path through a launcher that reports misses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "throwing/ITargetSprite.h"
#include "throwing/ProjectileManager2D.h"
#include "throwing/ProjectileSprite.h"
#include "ThrowingFixture.h"

namespace veka {
namespace {

/// A sprite target: an enlarged catch area and an exact shape on its object.
class TargetSpriteProbe : public Component, public ITargetSprite {
public:
    bool dead = false;
    int hits = 0;
    // Left empty, the probe overlaps no point and gives the queried point itself as the closest
    // one.
    Ref<Collider2D> shape;
    Ref<Transform> impact;
    bool IsDead() const override { return dead; }
    bool OverlapPoint(const Vector3& p) const override { return shape && shape->OverlapPoint({p.x, p.y}); }
    Vector3 GetClosetPoint(const Vector3& p) const override {
        const Vector2 c = shape ? shape->ClosestPoint({p.x, p.y}) : Vector2(p);
        // The 2D shape has no depth, so the caller's z is handed back unchanged.
        return {c, p.z};
    }
    Transform* ImpactTarget() const override { return impact.Get(); }
    Transform* MainTransform() const override { return transform(); }
    void Hit() override { ++hits; }
};

class ProjectileSpriteTest : public test::ThrowingFixture {
protected:
    ProjectileSpriteTest() {
        camera->orthographic = true;  // 108 pixels a unit, (0, 0) in the middle of the screen
        // This is half the height of the view: 10 units over 1080 pixels give the 108 pixels a
        // unit.
        camera->orthographicSize = 5.f;
        camera->transform()->SetPosition({0, 0, -10});
    }

    ProjectileSprite* Sprite() {
        const WeaponTemplate w = Weapon("spriteShuriken");
        ProjectileSprite* s = ProjectileBuilder::BuildSprite(w, nullptr, 0, ProjectileBuilder::SpriteController(w));
        // No launcher hands this sprite out, so it has to be activated here before it can throw.
        s->gameObject()->SetActive(true);
        return s;
    }

    /// The screen point of a world point of the 2D plane, 10 units in front of the camera.
    Vector3 OnScreen(Vector2 world) const { return camera->WorldToScreenPoint(Vector3(world, 0.f)); }

    TargetSpriteProbe* Target(const std::string& name, Vector2 at, bool dead) {
        GameObject* go = GameObject::Create(name);
        // The tag selects the animator flag: Body leads to Body_impact.
        go->SetTag("Body");
        go->transform()->SetPosition({at, 0.f});
        go->AddComponent<BoxCollider2D>()->SetSize({4, 4});  // the catch area
        auto* shape = go->AddComponent<PolygonCollider2D>();
        // A square of half a unit around the centre, far smaller than the catch area, so a test
        // can aim between the two: inside the area yet off the shape.
        shape->SetPath(0, {{-0.25f, -0.25f}, {0.25f, -0.25f}, {0.25f, 0.25f}, {-0.25f, 0.25f}});
        auto* t = go->AddComponent<TargetSpriteProbe>();
        t->shape = Ref<Collider2D>(shape);
        t->dead = dead;
        return t;
    }

    /// Where the throws start: low in the middle of the screen.
    Vector3 start{960, 108, 10};
};

TEST_F(ProjectileSpriteTest, AThrowAtNothingIsDrawnToThePointWithNoImpactFlag) {
    ProjectileSprite* s = Sprite();
    EXPECT_FALSE(s->ThrowRay(start, OnScreen({3, 2}), "Throw", -1));
    EXPECT_TRUE(s->isThrowing());
    EXPECT_EQ(s->targetToHit(), nullptr);
    EXPECT_FALSE(s->animator->GetBool("Default_impact"));
    EXPECT_NEAR(glm::distance(s->impactTransform->position(), Vector3(3, 2, 0)), 0.f, 1e-3f);
    // The sprite is scaled by its length in pixels over the screen height. From (0, -4) to (3, 2)
    // that is 324 across and 648 up, about 724 pixels, so the scale is about 0.67 of the default.
    const float length = glm::length(Vector2(OnScreen({3, 2}) - start));
    EXPECT_NEAR(s->scaleTransform->localScale().y, s->defaultScale.y * length / 1080.f, 1e-4f);
}

TEST_F(ProjectileSpriteTest, OnlyTheCatchAreaOfADeadTargetPassesOnToWhatLiesBehind) {
    Target("dead", {0, 0}, true);
    GameObject* wood = GameObject::Create("wood");
    wood->SetTag("Wood");
    wood->transform()->SetPosition({0, 0, 1});
    wood->AddComponent<BoxCollider2D>()->SetSize({8, 8});
    ProjectileSprite* s = Sprite();
    // x = 1.5 is within the dead target's catch area, which reaches to 2, but off its shape, which
    // ends at 0.25. The ray therefore goes on to the wood one unit behind, which gives an impact
    // but no target, hence false.
    EXPECT_FALSE(s->ThrowRay(start, OnScreen({1.5f, 0}), "Throw", -1));
    EXPECT_EQ(s->targetToHit(), nullptr);
    EXPECT_EQ(s->impactParameter(), "Wood_impact");
    EXPECT_TRUE(s->animator->GetBool("Wood_impact"));
}

TEST_F(ProjectileSpriteTest, ALiveTargetIsChosenFollowedAndStruckAtTheImpact) {
    TargetSpriteProbe* target = Target("alive", {1, 1}, false);
    ProjectileSprite* s = Sprite();
    // The aim is half a unit beside the target's centre and misses its exact shape. The catch area
    // is enough to choose a live target.
    ASSERT_TRUE(s->ThrowRay(start, OnScreen({1.5f, 1}), "Throw", -1));
    EXPECT_EQ(s->targetToHit(), target);
    EXPECT_TRUE(s->isDynamique());
    EXPECT_EQ(s->impactParameter(), "Body_impact");
    for (int i = 0; i < 3; ++i) {
        target->transform()->SetPosition({1.f + float(i), 1.f, 0.f});  // it moves: the throw keeps reaching it
        Step();
        // The probe has no impact transform set, so the impact point is expected on the target's
        // own position.
        EXPECT_NEAR(glm::distance(s->impactTransform->position(), target->transform()->position()), 0.f, 1e-3f) << i;
    }
    EXPECT_EQ(target->hits, 0);
    // Called directly in place of the clip's event, to show that choosing and following a target
    // does not count as a hit until this moment.
    s->Impact();
    EXPECT_EQ(target->hits, 1);
    EXPECT_FALSE(s->isThrowing());
    EXPECT_EQ(s->impactTransform->parent(), target->transform());
}

TEST_F(ProjectileSpriteTest, AnUnknownTagRaisesTheDefaultImpactAndNoTagRaisesNone) {
    ProjectileSprite* s = Sprite();
    s->ThrowStatic(start, OnScreen({0, 2}), "Throw", "Stone");
    EXPECT_EQ(s->impactParameter(), "Default_impact");
    EXPECT_TRUE(s->animator->GetBool("Default_impact"));
    // The same sprite throws again, so this also shows that a new throw lowers the flag the
    // previous one raised.
    s->ThrowStatic(start, OnScreen({0, 2}), "Throw", "");
    EXPECT_FALSE(s->animator->GetBool("Default_impact"));
}

TEST_F(ProjectileSpriteTest, AThrowLongerThanTheScreenScalesTheImpactToItsMaximumNoFurther) {
    ProjectileSprite* s = Sprite();
    // 2500 pixels are about 2.3 screen heights; the ratio is held at 1, which gives the maximum
    // scale.
    s->ThrowStatic({100, 0, 10}, {100, 2500, 10}, "Throw", "");
    EXPECT_EQ(s->impactTransform->localScale(), s->maxImpactScale);
    // 540 pixels are half the screen height, so the scale lies midway between minimum and maximum.
    s->ThrowStatic({100, 0, 10}, {100, 540, 10}, "Throw", "");
    EXPECT_NEAR(glm::distance(s->impactTransform->localScale(), (s->minImpactScale + s->maxImpactScale) * 0.5f), 0.f, 1e-5f);
}

TEST_F(ProjectileSpriteTest, TheThrowAnimationStrikesTheTargetWhenTheWeaponArrives) {
    TargetSpriteProbe* target = Target("alive", {0, 2}, false);
    ProjectileSprite* s = Sprite();
    ASSERT_TRUE(s->ThrowRay(start, OnScreen({0, 2}), "Throw", -1));
    RunFor(0.5f);  // the throw clip's key-frame event calls Impact
    EXPECT_EQ(target->hits, 1);
}

TEST_F(ProjectileSpriteTest, TheLauncherReportsOneMinorMissForAThrowIntoEmptySpaceOnly) {
    test::MissionProbe* mission = Mission();
    TargetSpriteProbe* target = Target("alive", {2, 2}, false);
    ProjectileManager2D* launcher;
    {
        Scene::BuildScope scope;
        launcher = GameObject::Create("SpriteProjectiles")->AddComponent<ProjectileManager2D>();
        launcher->_gamePlayManager = Ref<GameplayManager>(mission);
        const WeaponTemplate w = Weapon("spriteShuriken");
        // One controller is built and shared by both sprites of the pool.
        const auto controller = ProjectileBuilder::SpriteController(w);
        for (int i = 0; i < 2; ++i)
            launcher->protectilesPool.push_back(
                Ref<ProjectileSprite>(ProjectileBuilder::BuildSprite(w, launcher->transform(), i, controller)));
    }
    Step();
    // The target's catch area covers 0 to 4 on both axes, so (-3, 3) is empty. The report is
    // expected at once, before any further step.
    launcher->ThrowRay(start, OnScreen({-3, 3}), nullptr, "Throw", -1);
    EXPECT_EQ(mission->reports, std::vector<std::string>{"MinorMissed"});
    // This throw finds the target, so the list of reports must stay as it was; the hit itself
    // comes later, from the animation.
    launcher->ThrowRay(start, OnScreen({2, 2}), nullptr, "Throw", -1);
    EXPECT_EQ(mission->reports, std::vector<std::string>{"MinorMissed"});
    RunFor(0.5f);
    EXPECT_EQ(target->hits, 1);
}

}  // namespace
}  // namespace veka
