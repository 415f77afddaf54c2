/*
 * Checks what a flying weapon strikes, where it ends up and what it reports. Each test puts boxes
 * or an aim object in the way, throws a pooled weapon through its launcher, runs the frames and
 * compares the recorded impact names, the weapon's parent and position, and the mission's reports.
 * The later tests use speeds at which one step is longer than the wall is thick, to check the
 * look-ahead and the guard that pulls a weapon back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "throwing/ImpactManagerImproved.h"
#include "throwing/LayerScore.h"
#include "throwing/ThrowSimulation.h"
#include "ThrowingFixture.h"

namespace veka {
namespace {

class ImpactTest : public test::ThrowingFixture {
protected:
    /// One weapon flying straight, its detector's contacts recorded by the struck object's name.
    Projectile3D* Weapon1(test::MissionProbe* mission = nullptr, float speed = 20.f) {
        WeaponTemplate w = Weapon();
        // The speed is set on every flight type in the template, before the launcher builds its
        // pool from it, so a test need not care which type it throws.
        for (auto& [type, flight] : w.throwSimulations) flight.speed = speed;
        launcher = Launcher(1, mission, -1, w);
        Step();
        Projectile3D* p = Member(launcher, 0);
        // OnImpact is recorded before OnImpactDefault, so a list such as wall, default also proves
        // the order of the two events.
        p->_impactManager->OnImpact.AddListener([this](Transform* t) { impacts.push_back(t->name()); });
        p->_impactManager->OnImpactDefault.AddListener([this] { impacts.push_back("default"); });
        return p;
    }
    ProjectileManager* launcher = nullptr;
    std::vector<std::string> impacts;
};

TEST_F(ImpactTest, WithTheObstacleFlagNothingOnTheWayIsStruckOnlyTheAimPoint) {
    Box("obstacle", {0, 0, 4}, {3, 3, 0.2f});
    GameObject* aim = GameObject::Create("aim");
    aim->transform()->SetPosition({0, 0, 10});
    Projectile3D* p = Weapon1();
    // The last argument is the obstacle flag. The box at z = 4 is passed, and the weapon stops at
    // the aim's position plus the offset, (0, 0.5, 10), as a child of the aim.
    launcher->Throw({0, 0, 0}, aim->transform(), ThrowType::LINEAR, nullptr, Vector3(0, 0.5f, 0), true);
    RunFor(1.f);
    EXPECT_EQ(impacts, (std::vector<std::string>{"aim", "default"}));
    EXPECT_EQ(p->transform()->parent(), aim->transform());
    EXPECT_NEAR(glm::distance(p->transform()->position(), Vector3(0, 0.5f, 10)), 0.f, 1e-4f);
}

TEST_F(ImpactTest, WithoutTheFlagTheObstacleIsStruck) {
    Box("obstacle", {0, 0, 4}, {3, 3, 0.2f});
    GameObject* aim = GameObject::Create("aim");
    aim->transform()->SetPosition({0, 0, 10});
    Weapon1();
    launcher->Throw({0, 0, 0}, aim->transform(), ThrowType::LINEAR, nullptr, Vector3(0), false);
    RunFor(1.f);
    EXPECT_EQ(impacts, (std::vector<std::string>{"obstacle", "default"}));
}

TEST_F(ImpactTest, AWeaponAimedAtAnObjectStrikesItAtItsDepthEvenWideOfIt) {
    GameObject* aim = GameObject::Create("aim");
    aim->transform()->SetPosition({0, 0, 10});
    Projectile3D* p = Weapon1();
    launcher->Throw({0, 0, 0}, aim->transform(), ThrowType::LINEAR, nullptr, Vector3(0), false);
    // Turned 1 unit sideways for every 2 forward, the weapon is about 4.5 units wide of the aim
    // after 10 units of flight. It must still count as a hit on the aim object.
    p->transform()->SetRotation(math::LookRotation({1, 0, 2}));  // knocked aside
    RunFor(1.f);
    ASSERT_EQ(impacts, (std::vector<std::string>{"aim", "default"}));
    EXPECT_EQ(p->transform()->position(), Vector3(0, 0, 10));  // moved to the aim point
}

TEST_F(ImpactTest, PolygonsOfTheStruckObjectMustContainThePoint) {
    Weapon1();
    ImpactManager* detector = Member(launcher, 0)->_impactManager.Get();
    GameObject* shaped = GameObject::Create("shaped");
    GameObject* part = GameObject::Create("part", shaped->transform());
    // The polygon sits on a child and spans -1 to 1 on both axes, so the search has to go below
    // the object that was struck. The point's z of 5 plays no part in the answer.
    part->AddComponent<PolygonCollider2D>()->SetPath(0, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    GameObject* plain = GameObject::Create("plain");
    Transform* struck = nullptr;
    EXPECT_FALSE(detector->Check2DCollision(shaped->transform(), {3, 0, 5}, struck));
    EXPECT_TRUE(detector->Check2DCollision(shaped->transform(), {0.5f, 0, 5}, struck));
    EXPECT_EQ(struck, part->transform());
    // An object without polygons has no outline to miss: even (30, 30) counts, and the object
    // itself is returned as the one struck.
    EXPECT_TRUE(detector->Check2DCollision(plain->transform(), {30, 30, 5}, struck));
    EXPECT_EQ(struck, plain->transform());
    // A refused contact must fire no event. The accepted one below reports the child that holds
    // the polygon, not the parent passed in.
    EXPECT_FALSE(detector->DetectCollision(shaped->transform(), {3, 0, 5}));
    EXPECT_TRUE(impacts.empty());
    EXPECT_TRUE(detector->DetectCollision(shaped->transform(), {0.5f, 0, 5}));
    EXPECT_EQ(impacts, (std::vector<std::string>{"part", "default"}));
}

TEST_F(ImpactTest, ATagWithoutAReactionGetsTheDefaultOneAndAKnownTagOnlyItsOwn) {
    struct Case {
        const char* tag;
        bool stuck;   // the default reaction sticks the weapon
        // Tag and name of the box are the same string, so the recorded name tells which surface
        // was struck. Stone has no reaction of its own and so gets the default event as well;
        // Water and Wood get just their own.
        bool active;  // water takes it out of sight, back to the pool
    } cases[] = {{"Stone", true, true}, {"Water", false, false}, {"Wood", true, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.tag);
        impacts.clear();
        BoxCollider* surface = Box(k.tag, {0, 0, 5}, {3, 3, 0.2f}, Layers::Default, k.tag);
        Projectile3D* p = Weapon1();
        launcher->Throw({0, 0, 0}, {0, 0, 20}, ThrowType::LINEAR);
        RunFor(0.6f);
        const bool known = std::string(k.tag) != "Stone";
        const std::vector<std::string> expected =
            known ? std::vector<std::string>{k.tag} : std::vector<std::string>{k.tag, "default"};
        EXPECT_EQ(impacts, expected);
        EXPECT_EQ(p->transform()->parent() == surface->transform(), k.stuck);
        EXPECT_EQ(p->gameObject()->activeSelf(), k.active);
        // The next case puts its box and launcher in the same place, so the old ones must be gone
        // before it throws.
        Destroy(surface->gameObject());
        Destroy(launcher->gameObject());
        Step();
    }
}

TEST_F(ImpactTest, TheScorerClassifiesAContactByTheLayerOfItsCollider) {
    struct Case {
        int layer;
        const char* report;
        HitClass hitClass;
    } cases[] = {{Layers::MajorTarget, "GoodHit", HitClass::MAJOR},
                 {Layers::Target, "GoodHit", HitClass::MAJOR},
                 {Layers::MinorTarget, "MinorMissed", HitClass::MINOR},
                 {Layers::Default, "Missed", HitClass::DEFAULT},
                 {Layers::Obstacle, "Missed", HitClass::DEFAULT}};
    for (const Case& k : cases) {
        SCOPED_TRACE(LayerMask::LayerToName(k.layer));
        test::MissionProbe* mission = Mission();
        BoxCollider* area = Box("area", {0, 0, 5}, {3, 3, 0.2f}, k.layer);
        auto* scorer = area->gameObject()->AddComponent<LayerScore>();
        Weapon1(mission);
        launcher->Throw({0, 0, 0}, {0, 0, 20}, ThrowType::LINEAR);
        RunFor(0.6f);
        EXPECT_EQ(mission->reports, std::vector<std::string>{k.report});
        // A fatal check, because the lines below index the first entry. It also proves that one
        // contact makes one report.
        ASSERT_EQ(mission->typed.size(), 1u);
        EXPECT_EQ(mission->typed[0].hitClass, k.hitClass);
        // The scorer is named as the target even when the class is a miss. A null target means
        // that the struck object had no scorer, as in the next test.
        EXPECT_EQ(mission->typed[0].target.Get(), scorer);
        // The contact point lies on the near face: the box centre at 5 less half its depth of 0.2
        // gives 4.9.
        EXPECT_NEAR(mission->typed[0].point.z, 4.9f, 1e-3f);
        for (GameObject* go : {mission->gameObject(), area->gameObject(), launcher->gameObject()}) Destroy(go);
        Step();
    }
}

TEST_F(ImpactTest, AStruckObjectWithoutAScorerMovesTheWeaponAndIsAMissWhereItStopped) {
    test::MissionProbe* mission = Mission();
    Box("rock", {0, 0, 5}, {3, 3, 0.2f});
    Projectile3D* p = Weapon1(mission);
    launcher->Throw({0, 0, 0}, {0, 0, 20}, ThrowType::LINEAR);
    RunFor(0.6f);
    EXPECT_EQ(impacts, (std::vector<std::string>{"rock", "default"}));
    EXPECT_NEAR(p->transform()->position().z, 4.9f, 1e-3f);
    ASSERT_EQ(mission->typed.size(), 1u);
    EXPECT_EQ(mission->typed[0].hitClass, HitClass::DEFAULT);
    EXPECT_EQ(mission->typed[0].target.Get(), nullptr);
    EXPECT_NEAR(mission->typed[0].point.z, 4.9f, 1e-3f);
}

class TunnellingTest : public ImpactTest {
protected:
    /// A weapon at `speed` towards a 5 cm wall at z = 15, with or without its look-ahead.
    Projectile3D* Fire(float speed, bool lookAhead) {
        // The near face is at 15 - 0.025 = 14.975. At 600 units a second the weapon stands at z =
        // 10 after one frame and at 20 after two, so it is never inside the wall at the end of a
        // frame.
        Box("wall", {0, 0, 15}, {4, 4, 0.05f});
        Projectile3D* p = Weapon1(nullptr, speed);
        p->_impactManager->useRaycast = lookAhead;
        launcher->Throw({0, 0, 0}, {0, 0, 100}, ThrowType::LINEAR);
        return p;
    }
    static ImpactManagerImproved* Guard(Projectile3D* p) {
        return static_cast<ImpactManagerImproved*>(p->_impactManager.Get());
    }
};

TEST_F(TunnellingTest, AFastWeaponDoesNotPassThroughAThinWallBetweenTwoFrames) {
    Projectile3D* p = Fire(600.f, true);  // 10 units a frame
    RunFor(0.5f);
    EXPECT_EQ(impacts, (std::vector<std::string>{"wall", "default"}));
    EXPECT_LT(p->transform()->position().z, 15.f);
    EXPECT_EQ(p->transform()->parent()->name(), "wall");
}

TEST_F(TunnellingTest, WithoutTheGuardTheSameWeaponPassesThrough) {
    Projectile3D* p = Fire(600.f, true);
    // One frame takes the weapon to about z = 10, still short of the wall, so the threshold
    // changes before the move that crosses it. That move is 100 units squared, far below 1e9.
    Step();
    Guard(p)->sqrMinimumExtent = 1e9f;  // no move is long enough to be cast
    RunFor(0.5f);
    EXPECT_TRUE(impacts.empty());
    EXPECT_GT(p->transform()->position().z, 15.f);
}

TEST_F(TunnellingTest, TheGuardPullsAFastWeaponBackInFrontOfTheSurface) {
    Projectile3D* p = Fire(600.f, false);
    // At 0.02 s the weapon covers 12 units a step, from 12 to 24 across the wall. Look-ahead is
    // off here, so the guard alone has to notice the crossing.
    RunFor(0.5f, 0.02f);  // a physics step each frame
    const ImpactManagerImproved* guard = Guard(p);
    EXPECT_NEAR(guard->minimumExtent, 0.1f, 1e-5f);
    // The guard leaves the centre 0.09 before the face, at 14.885. That is 0.01 closer than the
    // smallest half-size of 0.1.
    EXPECT_NEAR(guard->partialExtent, 0.09f, 1e-5f);
    // Where the last step left it: just in front of the wall's face (the frame's flight then moved it on).
    EXPECT_NEAR(guard->previousPosition.z, 14.975f - guard->partialExtent, 1e-3f);
}

TEST_F(TunnellingTest, AWeaponThrownAgainIsNotPulledBackOntoWhatLiesBetweenItsLastStopAndItsNewStart) {
    Box("wall", {0, 0, 6}, {4, 4, 0.2f});
    Projectile3D* p = Weapon1(nullptr, 30.f);
    launcher->Throw({0, 0, 0}, {0, 0, 20}, ThrowType::LINEAR);
    RunFor(0.5f);
    ASSERT_EQ(p->transform()->parent()->name(), "wall");
    Box("between", {0, 0, 3}, {2, 2, 0.2f});  // on the way back from the wall to the thrower
    impacts.clear();
    // The new line is clear of both boxes: at z = 2.9 it is at x = 1.45, beyond the half width of
    // 1, and at z = 5.9 it is at 2.95, beyond 2. An impact could therefore come only from treating
    // the jump from the wall back to the start as a move.
    launcher->Throw({0, 0, 0}, {10, 0, 20}, ThrowType::LINEAR, p);
    Step(0.02f);
    EXPECT_LT(p->transform()->position().z, 1.f);
    RunFor(1.f);
    EXPECT_TRUE(impacts.empty());
}

TEST_F(TunnellingTest, ASlowWeaponIsNeverCorrected) {
    Projectile3D* p = Fire(4.f, false);  // 8 cm a physics step, under its smallest half-size of 10 cm
    // Five seconds at 4 units a second is 20 units, enough to be well past the wall at 15 if
    // nothing holds the weapon back.
    RunFor(5.f);
    EXPECT_GT(p->transform()->position().z, 15.f);  // nothing pulled it back: it went through
}

}  // namespace
}  // namespace veka
