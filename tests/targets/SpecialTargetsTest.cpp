/*
 * Checks the timed life of two kinds of targets: a guard that runs, sleeps when hit and wakes
 * again, and a pool that pops mercenaries and villagers up in turn. The fixture installs the
 * animation system, builds the objects part by part and counts the hits its mission dispatches.
 * States are driven by animator clips and timers together, so the tests run the clock for set
 * times and read both the target's state and the animator's. Hits need one more frame before the
 * mission has counted them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kit/ButtonState.h"
#include "mission/GameplayManager.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "support/HeadlessFixture.h"
#include "targets/HideTargetManager.h"
#include "targets/IUnavailableTargets.h"
#include "targets/TargetMercenaire.h"
#include "targets/TargetSleep.h"

namespace veka::test {
namespace {

/// A mission that counts what the targets report, and the mercenaries it is told are down.
class CountingMission : public GameplayManager, public IUnavailableTargets {
public:
    // The first three are filled by the fixture's listener on onHitCounted, one per hit class with
    // plain for the rest; unavailable is filled through the interface below.
    int minor = 0, major = 0, plain = 0, unavailable = 0;
    void UnavailableTarget(int amount) override { unavailable += amount; }
};

class SpecialTargetsTest : public HeadlessFixture {
protected:
    SpecialTargetsTest() {
        // The base constructor has already built the engine, so the system can go in here, before
        // any animator is created.
        AnimationSystem::Install(*engine);
        ButtonState::RegisterAnimationEvents();
        TargetSleep::RegisterAnimationEvents();
        mission = GameObject::Create("Mission")->AddComponent<CountingMission>();
        mission->onHitCounted.AddListener([this](HitClass c) {
            (c == HitClass::MINOR ? mission->minor : c == HitClass::MAJOR ? mission->major : mission->plain)++;
        });
    }

    TargetSleep* Guard() {
        GameObject* root = GameObject::Create("Guard");
        auto* guard = root->AddComponent<TargetSleep>();
        guard->mainTransform = root->transform();
        auto* animator = root->AddComponent<Animator>();
        animator->SetController("GuardRail");
        guard->animator = animator;
        // The collider and the AutoTarget child are what sleep switches off: a sleeping guard has
        // its collider disabled and its auto target inactive.
        guard->_helper = root->AddComponent<BoxCollider2D>();
        guard->_autoTarget = GameObject::Create("AutoTarget", root->transform())->transform();
        return guard;
    }

    // T needs the public fields mainTransform, state and animator, so this serves both
    // TargetMercenaire and the plain TargetSprite used for villagers.
    template <class T>
    T* PopUp(const char* name) {
        GameObject* root = GameObject::Create(name);
        auto* target = root->AddComponent<T>();
        target->mainTransform = root->transform();
        target->state = root->AddComponent<ButtonState>();
        auto* animator = root->AddComponent<Animator>();
        animator->SetController("HideTarget");
        target->animator = animator;
        GameObject::Create("Body", root->transform());
        return target;
    }

    CountingMission* mission = nullptr;
};

TEST_F(SpecialTargetsTest, AGuardRunsSleepsFromItsLastHitStirsAndRunsAgain) {
    TargetSleep* guard = Guard();
    // Equal ends take the chance out of the starting point, so PercentRun must be exactly 0.25.
    guard->startRange = {0.25f, 0.25f};
    guard->speedRun = 1.5f;
    Step();
    guard->StartRun();
    Animator& a = *guard->animator;
    EXPECT_EQ(guard->State(), TargetSleepState::RUN);
    EXPECT_FLOAT_EQ(a.GetFloat("PercentRun"), 0.25f);
    EXPECT_FLOAT_EQ(a.GetFloat("SpeedRun"), 1.5f);
    Step();
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Run"));

    guard->Hit();
    Step();  // the mission counts the frame's hits at its dispatch
    EXPECT_EQ(mission->major, 1);
    EXPECT_EQ(guard->State(), TargetSleepState::SLEEP);
    EXPECT_FLOAT_EQ(a.GetFloat("SpeedRun"), 0.f);
    EXPECT_FALSE(guard->_helper->enabled());
    EXPECT_FALSE(guard->AutoTarget()->gameObject()->activeSelf());
    RunFor(4.f);
    guard->Hit();  // the count starts over from this hit
    // Sleep lasts 6 s. Counted from the first hit 9.9 s have passed, yet the guard sleeps on,
    // because the second hit restarted the count and about 0.1 s remains.
    RunFor(5.9f);
    EXPECT_EQ(guard->State(), TargetSleepState::SLEEP);
    // The last 2 seconds of sleep do not count as asleep with 2 seconds to spare.
    EXPECT_FALSE(guard->isSleeping(2.f));
    EXPECT_TRUE(guard->isSleeping(0.f));
    RunFor(0.2f);
    EXPECT_EQ(guard->State(), TargetSleepState::SEMISLEEP);
    // The collider comes back as soon as the guard stirs, well before it runs again.
    EXPECT_TRUE(guard->_helper->enabled());
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Splash"));
    // Stirring has its own span: six seconds on, the animator has moved from Splash to Wakeup, and
    // the 1.1 s after that bring the guard back to running.
    RunFor(6.f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Wakeup"));
    RunFor(1.1f);
    EXPECT_EQ(guard->State(), TargetSleepState::RUN);
    EXPECT_FLOAT_EQ(a.GetFloat("SpeedRun"), 1.5f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Run"));
}

TEST_F(SpecialTargetsTest, OnlyARunningGuardSpotsAndItsViewEndsWithTheEvent) {
    TargetSleep* guard = Guard();
    int views = 0;
    guard->_onView.AddListener([&views] { ++views; });
    Step();
    guard->StartRun();
    guard->Sleep();
    // Looking out is refused in every state but RUN, so this call must not move the animator to
    // View.
    guard->View();
    Step();
    EXPECT_FALSE(guard->animator->GetCurrentAnimatorStateInfo(0).IsName("View"));
    guard->BeginWakeup();
    guard->View();  // stirring, not yet looking
    // Long enough for a view to have reported itself: the accepted one below does so within the
    // same second.
    RunFor(1.f);
    EXPECT_EQ(views, 0);
    guard->Run();
    guard->SpeedRun(2.f);
    EXPECT_FLOAT_EQ(guard->animator->GetFloat("SpeedRun"), 2.f);
    guard->View();
    // The guard stops the moment it looks, with no frame in between, while the view event comes
    // later from the animation.
    EXPECT_FLOAT_EQ(guard->animator->GetFloat("SpeedRun"), 0.f);
    RunFor(1.f);
    EXPECT_EQ(views, 1);
    guard->isTrigger(true);
    EXPECT_TRUE(guard->animator->GetBool("isTrigger"));
}

TEST_F(SpecialTargetsTest, ThePopUpCycleSkipsNoOneForAVillagerAndMovesOnAfterAMercenaryFalls) {
    auto* pool = GameObject::Create("Hiding")->AddComponent<HideTargetManager>();
    TargetMercenaire* mercenary = PopUp<TargetMercenaire>("Mercenary");
    TargetSprite* villager = PopUp<TargetSprite>("Villager");
    pool->poolMercenaire = {Ref<TargetSprite>(mercenary)};
    pool->poolVillager = {Ref<TargetSprite>(villager)};
    pool->timeAppear = 2.f;
    pool->timeDisappear = 1.f;
    // The factor multiplies both waits: 2 s up becomes 1 s, and 1 s down becomes 0.5 s.
    pool->SetSpeed(0.5f);
    EXPECT_FLOAT_EQ(pool->timeAppear, 1.f);
    pool->SetGameplayManager(mission);
    Step();
    pool->InitTargets();
    // The count covers mercenaries only, though the villager is in the pool and takes its turn.
    EXPECT_EQ(pool->GetTargetCount(), 1);
    ASSERT_EQ(pool->GetAllTargets().size(), 2u);
    EXPECT_EQ(pool->CurrentTarget(), mercenary);

    RunFor(1.f);  // half a second to pop up, a third of one to stand
    EXPECT_TRUE(mercenary->animator->GetCurrentAnimatorStateInfo(0).IsName("Shown"));
    RunFor(1.5f);  // up for one second, then down
    EXPECT_EQ(pool->CurrentTarget(), villager);
    RunFor(1.f);
    ASSERT_TRUE(villager->animator->GetCurrentAnimatorStateInfo(0).IsName("Shown"));
    // A villager's hit is counted as MINOR and does not take it out of the cycle, so its turn runs
    // to the usual end.
    villager->Hit();
    Step();
    EXPECT_EQ(mission->minor, 1);
    EXPECT_EQ(mission->unavailable, 0);
    EXPECT_TRUE(pool->IsWaiting());  // the villager still goes down on time
    RunFor(1.5f);
    EXPECT_EQ(pool->CurrentTarget(), mercenary);
    RunFor(1.f);
    ASSERT_TRUE(mercenary->animator->GetCurrentAnimatorStateInfo(0).IsName("Shown"));
    // One hit has two effects: a MAJOR hit that waits for the mission's dispatch, and a report
    // through IUnavailableTargets that this one is down.
    mercenary->Hit();
    Step();  // the mission counts the frame's hits at its dispatch
    EXPECT_EQ(mission->major, 1);
    EXPECT_EQ(mission->unavailable, 1);
    EXPECT_TRUE(mercenary->IsDead());
    mercenary->Hit();  // a dead mercenary reports nothing
    EXPECT_EQ(mission->unavailable, 1);
    // Two hits in all: the villager's and the mercenary's first.
    EXPECT_EQ(mission->major + mission->minor + mission->plain, 2);
    // Its fall ends the turn; the cycle goes on with the villager alone.
    RunFor(1.5f);
    EXPECT_EQ(pool->CurrentTarget(), villager);
    // Longer than a whole turn, so a dead mercenary still in the rotation would have come up in
    // this time.
    RunFor(4.f);
    EXPECT_EQ(pool->CurrentTarget(), villager);
}

}  // namespace
}  // namespace veka::test
