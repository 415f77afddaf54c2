/*
 * Checks how a launcher picks a weapon from its fixed pool and puts it in flight. A throw that
 * names no weapon takes an inactive member first, else the one handed out longest ago, and the
 * choice moves to the back of the queue. Each test builds its launcher with the fixture and runs a
 * step before the first throw, so that the pool has started. Results are read from the queue, from
 * the weapon's parent and current simulation, or from the mission probe.
 */
#include <gtest/gtest.h>

#include <vector>

#include "throwing/ImpactManager.h"
#include "throwing/ThrowSimulation.h"
#include "ThrowingFixture.h"

namespace veka {
namespace {

class LauncherTest : public test::ThrowingFixture {};

TEST_F(LauncherTest, TheEleventhLaunchReusesTheFirstHandedOutAndDetachesItFromWhereItStuck) {
    Box("board", {0, 0, 6}, {8, 8, 0.2f});
    ProjectileManager* launcher = Launcher(10);
    Step();
    // The aim points run from x = -1.5 to x = 1.2, well inside the board's half width of 4, so all
    // ten weapons strike it and stay active.
    for (int i = 0; i < 10; ++i) launcher->Throw({0, 0, 0}, {float(i) * 0.3f - 1.5f, 0, 6}, ThrowType::LINEAR);
    RunFor(1.f);
    Projectile3D* first = Member(launcher, 0);
    ASSERT_EQ(first->transform()->parent()->name(), "board");  // stuck
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(Member(launcher, size_t(i))->gameObject()->activeSelf());

    // No member is inactive now, so the launcher has to take back member 0, which was thrown first
    // and is still a child of the board.
    launcher->Throw({0, 0, 0}, {0, 5, 20}, ThrowType::LINEAR);
    EXPECT_EQ(first->transform()->parent(), launcher->transform());
    EXPECT_TRUE(first->ThrowSimulation()->isThrowing());
    EXPECT_EQ(launcher->queueProjectiles().back(), first);
    EXPECT_EQ(launcher->queueProjectiles().size(), 10u);
}

TEST_F(LauncherTest, OnlyTheFirstSlotsOfThePoolAreHandedOutFresh) {
    // The pool holds 10 weapons but amountProjectileInScene is 3, so members 3 to 9 stay unused
    // and the fourth request wraps round to member 0.
    ProjectileManager* launcher = Launcher(10, nullptr, 3);
    Step();
    std::vector<Projectile*> handed;
    for (int i = 0; i < 5; ++i) {
        Projectile* p = launcher->GetPooledProjectile();
        // Activated by hand, since no throw follows. By the fourth request the first three members
        // are all active and recycling is the one choice left.
        p->gameObject()->SetActive(true);
        handed.push_back(p);
    }
    EXPECT_EQ(handed, (std::vector<Projectile*>{Member(launcher, 0), Member(launcher, 1), Member(launcher, 2),
                                                Member(launcher, 0), Member(launcher, 1)}));
}

TEST_F(LauncherTest, AnInactiveMemberIsPreferredOverRecyclingAndGoesToTheEndOfTheQueue) {
    ProjectileManager* launcher = Launcher(3);
    Step();
    for (int i = 0; i < 3; ++i) launcher->Throw({0, 0, 0}, {0, 0, 30}, ThrowType::LINEAR);
    // The queue stands at 0, 1, 2 here. Taking member 1 out of the middle leaves 0, 2, 1, while
    // recycling the oldest would have given 1, 2, 0.
    Member(launcher, 1)->gameObject()->SetActive(false);
    EXPECT_EQ(launcher->GetPooledProjectile(), Member(launcher, 1));
    const auto& queue = launcher->queueProjectiles();
    ASSERT_EQ(queue.size(), 3u);
    EXPECT_EQ(queue[0], Member(launcher, 0));
    EXPECT_EQ(queue[1], Member(launcher, 2));
    EXPECT_EQ(queue[2], Member(launcher, 1));
}

TEST_F(LauncherTest, ALaunchWithNoneKeepsTheCurrentThrowType) {
    ProjectileManager* launcher;
    {
        Scene::BuildScope scope;
        launcher = Launcher(2);
        // Set while the scope is still open, because the launcher passes this type on to its
        // members when it starts.
        launcher->defaultThrowtype = ThrowType::HOMING;
    }
    Step();
    Projectile3D* p = Member(launcher, 0);
    EXPECT_EQ(p->ThrowType(), ThrowType::HOMING);  // given by the launcher at start
    launcher->Throw({0, 0, 0}, {0, 0, 30}, ThrowType::LINEAR, p);
    EXPECT_EQ(p->ThrowType(), ThrowType::LINEAR);
    launcher->Throw({0, 0, 0}, {0, 0, 30}, ThrowType::NONE, p);
    EXPECT_EQ(p->ThrowType(), ThrowType::LINEAR);
    EXPECT_TRUE(p->ThrowSimulation()->isThrowing());
}

TEST_F(LauncherTest, AWeaponHandedOutAgainInFlightFliesUnderTheNewLawOnly) {
    ProjectileManager* launcher = Launcher(1);
    Step();
    Projectile3D* p = Member(launcher, 0);
    launcher->Throw({0, 0, 0}, {0, 0, 50}, ThrowType::LINEAR);
    StepFrames(5);
    // Kept before the second throw, because ThrowSimulation() returns the simulation in use and
    // gives the parabola's afterwards.
    ThrowSimulation* straight = p->ThrowSimulation();
    launcher->Throw({0, 0, 0}, {0, 0, 50}, ThrowType::PARABOLA);
    EXPECT_FALSE(straight->isThrowing());
    EXPECT_TRUE(p->ThrowSimulation()->isThrowing());
}

TEST_F(LauncherTest, AFlightThatArrivesUntouchedIsOneMissAtItsAimPoint) {
    test::MissionProbe* mission = Mission();
    ProjectileManager* launcher = Launcher(2, mission);
    Step();
    launcher->Throw({0, 0, 0}, {0, 1, 8}, ThrowType::PARABOLA);
    RunFor(2.f);
    EXPECT_EQ(mission->reports, (std::vector<std::string>{"Missed"}));
    ASSERT_EQ(mission->typed.size(), 1u);
    EXPECT_EQ(mission->typed[0].hitClass, HitClass::DEFAULT);
    EXPECT_FALSE(mission->typed[0].target);
    EXPECT_NEAR(glm::distance(mission->typed[0].point, Vector3(0, 1, 8)), 0.f, 1e-5f);
}

TEST_F(LauncherTest, ASecondLauncherRemovesItselfAndTheFirstStaysTheInstance) {
    ProjectileManager* first = Launcher(1);
    // A Ref turns empty once its object is destroyed, so it can still be tested after the frame,
    // when a raw pointer would dangle.
    const Ref<ProjectileManager> second(Launcher(1));
    Step();
    EXPECT_EQ(ProjectileManager::Instance(), first);
    EXPECT_FALSE(second);  // removed at the end of the frame
}

TEST_F(LauncherTest, AnEmptyPoolHandsOutNothingAndALaunchDoesNothing) {
    ProjectileManager* launcher = Launcher(0);
    Step();
    EXPECT_EQ(launcher->GetPooledProjectile(), nullptr);
    launcher->Throw({0, 0, 0}, {0, 0, 5}, ThrowType::LINEAR);
    EXPECT_TRUE(launcher->queueProjectiles().empty());
}

}  // namespace
}  // namespace veka
