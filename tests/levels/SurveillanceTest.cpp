/*
 * Wires a small level of guards and ninjas by hand and checks who takes part in each mode, when
 * the ninjas move, how an alarm loses, how arrivals win and that steady frames allocate nothing.
 * Build connects guards, ninjas, manager, blink and difficulty, applies the mode and runs one
 * frame, after which the game must have started. Tests then send guards to sleep with Hit and
 * advance time. The ninjas stride while the guards have enough sleep left, and a running guard who
 * sees them move raises the alarm.
 */
#include <gtest/gtest.h>

#include <vector>

#include "effects/FadeImage.h"
#include "levels/surveillance/SurveillanceDifficulty.h"
#include "levels/surveillance/SurveillanceManager.h"
#include "levels/surveillance/SurveillanceNinja.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "support/HeadlessFixture.h"
#define VEKA_ALLOCATION_COUNTER_ELSEWHERE
#include "support/AllocationCounter.h"
#include "targets/TargetSleep.h"

namespace veka::test {
namespace {

/// A courtyard of rail guards, bush guards and ninjas on their real animators, around the level's manager.
class SurveillanceTest : public HeadlessFixture {
protected:
    SurveillanceTest() {
        AnimationSystem::Install(*engine);
        SurveillanceManager::RegisterAnimationEvents();
    }

    // The references a scene would supply are set here by hand, before the first Step that Build
    // runs.
    TargetSleep* Guard(const char* controller) {
        GameObject* root = GameObject::Create("Guard");
        auto* guard = root->AddComponent<TargetSleep>();
        guard->mainTransform = root->transform();
        auto* animator = root->AddComponent<Animator>();
        animator->SetController(controller);
        guard->animator = animator;
        guard->_autoTarget = GameObject::Create("AutoTarget", root->transform())->transform();
        return guard;
    }

    /// `rail` patrols, `bush` guards in the leaves and `ninjas` of `steps` strides, then the manager.
    void Build(int rail, int bush, int ninjas, int steps = 6, DifficultyMode mode = DifficultyMode::ELITE) {
        for (int i = 0; i < rail; ++i) rails.push_back(Guard("GuardRail"));
        for (int i = 0; i < bush; ++i) bushes.push_back(Guard("GuardBush"));
        for (int i = 0; i < ninjas; ++i) {
            GameObject* ninja = GameObject::Create("Ninja");
            auto* animator = ninja->AddComponent<Animator>();
            animator->SetController("Ninja");
            GameObject::Create("Stride", ninja->transform());
            ninja->AddComponent<SurveillanceNinja>()->steps = steps;
            animators.push_back(animator);
        }
        GameObject* root = GameObject::Create("Manager");
        manager = root->AddComponent<SurveillanceManager>();
        for (TargetSleep* g : rails) manager->_targetRail.emplace_back(g);
        for (TargetSleep* g : bushes) manager->_targetBush.emplace_back(g);
        for (Animator* a : animators) manager->_ninjaAnimator.emplace_back(a);
        manager->_offsetSleep = 2.f;
        blink = GameObject::Create("Blink")->AddComponent<FadeImage>();
        // The spotting test relies on this length: it waits 0.6 s after the alarm to be past the
        // 0.5 s blink.
        blink->duration = 0.5f;
        manager->_blinkEffect = blink;
        auto* difficulty = root->AddComponent<SurveillanceDifficulty>();
        difficulty->surveillanceManager = InterfaceRef<IRailGuards>(manager);
        difficulty->_speedRail = {0.8f, 1.f, 1.2f};
        // The mode is applied before the first frame, so the manager starts with the right guards
        // and rail speeds.
        difficulty->Init(mode);
        Step();
        ASSERT_TRUE(manager->gameStarted());
    }

    int StepsDone(size_t ninja) const { return animators[ninja]->GetComponent<SurveillanceNinja>()->_stepsDone; }
    bool Stepping(size_t ninja) const { return animators[ninja]->GetCurrentAnimatorStateInfo(0).IsName("Step"); }

    std::vector<TargetSleep*> rails, bushes;
    std::vector<Animator*> animators;
    SurveillanceManager* manager = nullptr;
    FadeImage* blink = nullptr;
};

TEST_F(SurveillanceTest, TheBushGuardsTakePartOnlyInElite) {
    for (DifficultyMode mode : {DifficultyMode::APPRENTI, DifficultyMode::NINJA, DifficultyMode::ELITE}) {
        // These vectors hold raw pointers into the scene, so they are emptied before its objects
        // are destroyed. The Step after that lets the destruction take place before Build makes
        // the next set.
        rails.clear(), bushes.clear(), animators.clear();
        for (GameObject* root : engine->scenes().GetActiveScene()->GetRootGameObjects()) Destroy(root);
        Step();
        Build(2, 2, 1, 6, mode);
        const bool elite = mode == DifficultyMode::ELITE;
        EXPECT_EQ(manager->_targetSleep.size(), elite ? 4u : 2u) << int(mode);
        EXPECT_EQ(bushes[0]->gameObject()->activeSelf(), elite) << int(mode);
        EXPECT_EQ(bushes[1]->State(), elite ? TargetSleepState::RUN : TargetSleepState::UNKNOW) << int(mode);
        EXPECT_FLOAT_EQ(rails[0]->SpeedRun(), mode == DifficultyMode::APPRENTI ? 0.8f : elite ? 1.2f : 1.f);
        // The mode's rail speed of 1.2 in elite must not leak to the bush guards, who stay at 1.
        EXPECT_FLOAT_EQ(bushes[0]->SpeedRun(), 1.f);
        if (!elite) continue;
        Step();
        EXPECT_TRUE(bushes[0]->animator->GetBool("isTrigger"));
        bushes[0]->Hit();
        Step();
        EXPECT_FALSE(bushes[0]->animator->GetBool("isTrigger"));
    }
}

TEST_F(SurveillanceTest, TheNinjasStepTheFrameTheLastGuardFallsAsleepAndHoldWhenTooLittleSleepIsLeft) {
    Build(2, 0, 2);
    // One sleeper out of two is not enough: the ninjas must still stand after this frame.
    rails[0]->Hit();
    Step();
    EXPECT_FALSE(Stepping(0));
    rails[1]->Hit();
    Step();
    EXPECT_TRUE(Stepping(0));
    EXPECT_TRUE(Stepping(1));
    // Strides of 0.9 s start while both guards keep more than 2 s of their 6 s of sleep: 5 of them.
    RunFor(4.5f);
    EXPECT_EQ(rails[0]->State(), TargetSleepState::SLEEP);
    // The guard is still in its sleep state, yet with about 1.5 s left it no longer counts as
    // sleeping for the 2 s margin.
    EXPECT_FALSE(rails[0]->isSleeping(manager->_offsetSleep));
    EXPECT_FALSE(manager->SamouraiIsSleeping());
    // Strides start at 0, 0.9, 1.8, 2.7 and 3.6 s, the last with 2.4 s of sleep left. At 4.5 s
    // only 1.5 s remain, so no sixth begins. The checks fall at 5.0 s and 5.9 s, just before the
    // guards' 6 s are over.
    RunFor(0.5f);
    EXPECT_EQ(StepsDone(0), 5);
    RunFor(0.9f);
    EXPECT_EQ(StepsDone(0), 5);
    EXPECT_FALSE(Stepping(0));
    EXPECT_FALSE(manager->_samouraiView);
}

TEST_F(SurveillanceTest, AStirringGuardDoesNotSpotMovingNinjasARunningOneDoesAndTheAlarmLosesOnce) {
    Build(2, 0, 1);
    int blinks = 0;
    blink->onBeginFade.AddListener([&blinks] { ++blinks; });
    rails[0]->Hit();
    rails[1]->Hit();
    Step();
    ASSERT_TRUE(Stepping(0));
    rails[1]->BeginWakeup();
    // At 0.5 s the 0.9 s stride is still under way, so the stirring guard has moving ninjas before
    // it and must not react.
    RunFor(0.5f);
    EXPECT_EQ(rails[1]->State(), TargetSleepState::SEMISLEEP);
    EXPECT_FALSE(rails[1]->animator->GetCurrentAnimatorStateInfo(0).IsName("View"));
    EXPECT_FALSE(manager->_samouraiView);

    rails[1]->Run();
    // Sets the ninja moving again, so that the guard who now runs has something to spot.
    animators[0]->SetTrigger("NextStep");
    StepFrames(2);
    EXPECT_TRUE(rails[1]->animator->GetCurrentAnimatorStateInfo(0).IsName("View"));
    RunFor(0.9f);
    EXPECT_TRUE(manager->_samouraiView);
    // A second alarm raised by hand must not start another blink, hence the count of 1.
    manager->SamouraiView();
    EXPECT_EQ(blinks, 1);
    RunFor(0.6f);
    ASSERT_TRUE(manager->endingType().has_value());
    EXPECT_EQ(*manager->endingType(), EndingType::LOSE);
}

TEST_F(SurveillanceTest, TheThirdNinjaArrivedOfThreeWins) {
    Build(1, 0, 3, 2);
    rails[0]->Hit();
    // A stride takes 0.9 s, so one is done at 1 s and both at 2 s. With two strides to make, the
    // three ninjas arrive together.
    RunFor(1.f);
    EXPECT_EQ(StepsDone(0), 1);
    RunFor(1.f);
    ASSERT_EQ(StepsDone(2), 2);
    ASSERT_TRUE(manager->endingType().has_value());
    EXPECT_EQ(*manager->endingType(), EndingType::WIN);
    EXPECT_EQ(manager->_nbNinjaArrived, 3);
}

TEST_F(SurveillanceTest, TwoArrivedOfThreeDoNotWin) {
    Build(1, 0, 3);
    // Arrivals are reported directly, without any guard or stride, to test the count on its own.
    manager->NinjaArrived();
    manager->NinjaArrived();
    EXPECT_FALSE(manager->endingType().has_value());
    manager->NinjaArrived();
    // An empty optional never equals a value, so this fails both for no ending and for a wrong
    // one.
    EXPECT_EQ(manager->endingType(), EndingType::WIN);
}

TEST_F(SurveillanceTest, SteadyFramesOfGuardsSleepingWakingAndNinjasSteppingAllocateNothing) {
    // A thousand strides keep the ninjas from arriving: the 25 s of this test hold fewer than 28
    // strides of 0.9 s.
    Build(3, 2, 3, 1000);
    RunFor(1.f);
    for (int round = 0; round < 3; ++round) {
        // Each round has its own counter, made after the one-second warm-up, so allocations of the
        // first frames stay out of it.
        AllocationCounter counter;
        for (TargetSleep* g : rails) g->Hit();
        for (TargetSleep* g : bushes) g->Hit();
        RunFor(8.f);  // steps, then stirring, waking and running guards
        EXPECT_EQ(counter.allocations(), 0) << round;
    }
    // Shows that the ninjas really moved, since an idle scene would allocate nothing either.
    EXPECT_GT(StepsDone(0), 3);
}

}  // namespace
}  // namespace veka::test
